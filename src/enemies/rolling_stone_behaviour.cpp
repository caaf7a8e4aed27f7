/*
 * Looks at the solid layer twice in each physics step, along the sight line and at the point under
 * the stone, then turns and drives the stone by the results.
 */
#include "enemies/rolling_stone_behaviour.h"

#include "enemies/sight_line_walker.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/animator.h"

namespace game {

void RollingStoneBehaviour::describe(engine::Describe<RollingStoneBehaviour>& d) {
  describeSightLineWalker(d);
  d.field("Gap", &RollingStoneBehaviour::Gap);
  d.state("collision", &RollingStoneBehaviour::collision);
  d.state("landed", &RollingStoneBehaviour::landed);
}

void RollingStoneBehaviour::awake() {
  player = world().find(objects::kPlayer);
  body2d = getComponent<engine::Rigidbody2D>();
  solid = solidLayer(world());
}

// While it hangs (kinematic) the stone neither turns nor moves.
void RollingStoneBehaviour::fixedUpdate() {
  collision = sightStart && sightEnd && sightLineMeetsSolid(world(), solid, *sightStart, *sightEnd);
  // Without a Gap point the stone counts as not landed, so it never turns.
  landed = Gap && pointInSolid(world(), solid, *Gap);
  const bool falling = body2d && !body2d->isKinematic();
  if (collision && landed && falling) turnAround(gameObject());
  // Comes after the turn, so the new facing counts in the same step: scale -1 at speed 40 gives
  // -40.
  if (landed == needsCollision && falling && player)
    body2d->setVelocity({gameObject().localScale().x * speed, 0});
  if (!player)
    if (auto* animator = getComponent<engine::Animator>()) animator->setInteger("AnimState", 0);
}

}  // namespace game
