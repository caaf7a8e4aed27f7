#pragma once
// Glides its object to `target`; on arrival the two scrolling backgrounds stop, except in the
// cutscene "scene_cutscene_4", where they keep scrolling behind the landscape.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LandscapeMover : public engine::Component {
 public:
  engine::Ref<engine::GameObject> background_1;
  engine::Ref<engine::GameObject> background_2;
  engine::Ref<engine::GameObject> target;
  float speed = 100.0f;

  static void describe(engine::Describe<LandscapeMover>& d);
  void update() override;
};

}  // namespace game
