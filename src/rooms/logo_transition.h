#pragma once
// Plays the logo's transition on a timer: first after 2 seconds, then every 10.
#include "platform/drawing/animator.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace game {

class LogoTransition : public engine::Component {
 public:
  static constexpr float kFirstDelay = 2.0f;
  static constexpr float kRepeat = 10.0f;

  static void describe(engine::Describe<LogoTransition>& d);
  void start() override;

  void backToIdle();  // for the event at the end of the transition

 private:
  void changeAnimationState();

  engine::Ref<engine::Animator> animator;
};

}  // namespace game
