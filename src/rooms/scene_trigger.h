#pragma once
// Sends the player to "scene_57" when the scene starts before the first switch terminal has
// been used.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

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
