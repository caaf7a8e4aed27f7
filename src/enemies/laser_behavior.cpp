/*
 * Runs its cycle through two chained sequences: fixedUpdate counts up to startTime and starts
 * Activate, which lights the beam and starts Deactivate, which resets the count.
 */
#include "enemies/laser_behavior.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

void LaserBehavior::describe(engine::Describe<LaserBehavior>& d) {
  d.state("startTime", &LaserBehavior::startTime);
  d.state("timer", &LaserBehavior::timer);
  d.state("activated", &LaserBehavior::activated);
  d.field("beam", &LaserBehavior::beam);
}

// 1, 2 or 3 seconds (4 only on an exact draw), so the lasers of a room fall out of step.
void LaserBehavior::start() { startTime = std::floor(world().random().range(1.0f, 4.0f)); }

void LaserBehavior::fixedUpdate() {
  timer += deltaTime();
  // The timer keeps growing during both sequences, so `activated` is what prevents a second start.
  // With startTime 2, the beam lights about 4 s into the count.
  if (timer > startTime && !activated) {
    activated = true;
    startSequence(Activate());
  }
}

engine::Sequence LaserBehavior::Activate() {
  co_await engine::waitSeconds(startTime);
  if (beam) beam->setActive(true);
  startSequence(Deactivate());
}

engine::Sequence LaserBehavior::Deactivate() {
  co_await engine::waitSeconds(kBeamTime);
  timer = 0;
  if (beam) beam->setActive(false);
  activated = false;
}

}  // namespace game
