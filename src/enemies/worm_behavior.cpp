/*
 * Drives a worm through the shared sight-line walker: start gathers its inputs, and update passes
 * them on every frame.
 */
#include "enemies/worm_behavior.h"

#include "enemies/sight_line_walker.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void WormBehavior::describe(engine::Describe<WormBehavior>& d) {
  describeSightLineWalker(d);
  d.state("collision", &WormBehavior::collision);
}

void WormBehavior::start() {
  body2d = getComponent<engine::Rigidbody2D>();
  solid = solidLayer(world());
  player = world().find(objects::kPlayer);
}

// Without a hero in the room the walker still turns, undriven.
void WormBehavior::update() {
  // Also covers a hero that start did not find.
  objects::findIfEmpty(player, world(), objects::kPlayer);
  const SightLineWalk walk{player.get(), speed, body2d.get(), sightStart.get(), sightEnd.get(), needsCollision, solid};
  // The last result goes back in, so each step can build on the previous one.
  collision = walkSightLine(gameObject(), walk, collision);
}

}  // namespace game
