#pragma once
// Sends the player to "scene_57" when the scene starts before the first switch terminal has
// been used.
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SceneTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<SceneTrigger>& d);
  void start() override;
};

}  // namespace game
