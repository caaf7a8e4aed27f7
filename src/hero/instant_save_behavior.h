#pragma once
// Saves the game as soon as its room starts.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class InstantSaveBehavior : public engine::Component {
 public:
  std::string sceneName;

  static void describe(engine::Describe<InstantSaveBehavior>& d);
  void start() override;
};

}  // namespace game
