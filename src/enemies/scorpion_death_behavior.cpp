/*
 * Sends knife contacts and the "Hit" op through the same takeKnifeHit call, which counts down
 * `lives` in place.
 */
#include "enemies/scorpion_death_behavior.h"

#include "enemies/knife_hit.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void ScorpionDeathBehavior::describe(engine::Describe<ScorpionDeathBehavior>& d) {
  d.field("lives", &ScorpionDeathBehavior::lives);
  d.field("Explosion", &ScorpionDeathBehavior::Explosion);
  d.op("Hit", &ScorpionDeathBehavior::Hit);
}

void ScorpionDeathBehavior::onCollisionEnter(const engine::Collision2D& collision) {
  if (isKnifeContact(collision)) Hit();
}

// The hero is looked up on each hit, even one that leaves lives over, so no reference is kept.
void ScorpionDeathBehavior::Hit() { takeKnifeHit(gameObject(), lives, Explosion, world().find(objects::kPlayer)); }

}  // namespace game
