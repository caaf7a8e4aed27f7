#pragma once
// On "NextScene" in the intro-dialog scene: names the scene that follows the dialog.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class NextSceneBehavior : public engine::Component {
 public:
  std::string nextScene;

  static void describe(engine::Describe<NextSceneBehavior>& d);
};

}  // namespace game
