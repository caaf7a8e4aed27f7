#pragma once
// A room seen before the ocean view: while the story flag `oceanView` is clear when the room
// starts, a special background shows and the room's regular furniture, hazards and enemies
// are hidden. The choice is made once, as the room starts.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BackgroundTrick : public engine::Component {
 public:
  engine::Ref<engine::GameObject> specialBG;
  engine::Ref<engine::GameObject> regularBG;
  engine::Ref<engine::GameObject> lamps;
  engine::Ref<engine::GameObject> screens;
  engine::Ref<engine::GameObject> lights;
  engine::Ref<engine::GameObject> spikes;
  engine::Ref<engine::GameObject> enemies;
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<BackgroundTrick>& d);
  void start() override;
};

}  // namespace game
