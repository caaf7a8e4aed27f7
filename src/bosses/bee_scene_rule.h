#pragma once
// The Bee's room: once the Bee is beaten, the Bee and its entrance trigger are switched off,
// from the first frame of a later visit or on the frame after the defeat.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BeeSceneRule : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> boss;
  engine::Ref<engine::GameObject> bossTrigger;

  static void describe(engine::Describe<BeeSceneRule>& d);
  void update() override;

 private:
  bool called = false;
};

}  // namespace game
