/*
 * Packs its references into a SightLineWalk each frame and leaves turning and speed to
 * walkSightLine, whose result comes back as `last` in the next frame.
 */
#include "enemies/scorpion_behaviour.h"

#include "enemies/sight_line_walker.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void ScorpionBehaviour::describe(engine::Describe<ScorpionBehaviour>& d) {
  describeSightLineWalker(d);
  d.state("collision", &ScorpionBehaviour::collision);
}

void ScorpionBehaviour::awake() {
  body2d = getComponent<engine::Rigidbody2D>();
  solid = solidLayer(world());
  player = world().find(objects::kPlayer);
}

// Without a hero in the room the walker still turns, undriven.
void ScorpionBehaviour::update() {
  objects::findIfEmpty(player, world(), objects::kPlayer);
  // Holds plain pointers taken from the references, so it is rebuilt each frame to follow their
  // changes.
  const SightLineWalk walk{player.get(), speed, body2d.get(), sightStart.get(), sightEnd.get(), needsCollision, solid};
  collision = walkSightLine(gameObject(), walk, collision);
}

}  // namespace game
