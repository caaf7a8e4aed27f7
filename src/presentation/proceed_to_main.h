#pragma once
// Shows `cast` (the closing cast list on the credits) once the story's final cutscene is seen.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ProceedToMain : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> cast;

  static void describe(engine::Describe<ProceedToMain>& d);
  void start() override;
  void update() override;
};

}  // namespace game
