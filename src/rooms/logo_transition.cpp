/*
 * Moves one animator integer between idle and transition: the repeating timer sets 1 and
 * backToIdle() returns it to 0.
 */
#include "rooms/logo_transition.h"

#include "platform/core/object.h"

namespace game {

namespace {
constexpr const char* kState = "animState";
constexpr int kIdle = 0;
constexpr int kTransition = 1;
}  // namespace

void LogoTransition::describe(engine::Describe<LogoTransition>& d) {
  d.state("animator", &LogoTransition::animator);
  // Called by name from the repeating timer.
  d.op("changeAnimationState", &LogoTransition::changeAnimationState);
  d.op("backToIdle", &LogoTransition::backToIdle);
}

void LogoTransition::start() {
  animator = getComponent<engine::Animator>();
  // The string must match the name registered in describe().
  invokeRepeating("changeAnimationState", kFirstDelay, kRepeat);
}

void LogoTransition::changeAnimationState() {
  if (animator) animator->setInteger(kState, kTransition);
}

// Without this reset the integer would stay at 1 and later timer calls would change nothing.
void LogoTransition::backToIdle() {
  if (animator) animator->setInteger(kState, kIdle);
}

}  // namespace game
