#pragma once
// Moves on from a scene after a fixed time: starts the full-screen fade to black, which loads
// the fade's next scene when it is dark.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class Invoke : public engine::Component {
 public:
  static constexpr float kDelay = 5.0f;

  static void describe(engine::Describe<Invoke>& d);
  void start() override;

  void SwitchScene();
};

}  // namespace game
