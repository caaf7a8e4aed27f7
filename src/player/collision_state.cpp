/*
 * Probes the physics world with circles each physics step and publishes the results as `standing`,
 * `onWall` and `onBlock`. The side probe follows the direction in the hero's input table, which
 * awake() looks up.
 */
#include "player/collision_state.h"

#include "platform/core/object.h"
#include "platform/drawing/debug_overlay.h"
#include "platform/physics/physics.h"
#include "platform/core/world.h"
#include "player/input_state.h"

namespace game {

void CollisionState::describe(engine::Describe<CollisionState>& d) {
  d.field("collisionLayer", &CollisionState::collisionLayer);
  d.field("stickableLayer", &CollisionState::stickableLayer);
  d.field("standing", &CollisionState::standing);
  d.field("onWall", &CollisionState::onWall);
  d.field("onBlock", &CollisionState::onBlock);
  d.field("bottomPosition", &CollisionState::bottomPosition);
  d.field("rightPosition", &CollisionState::rightPosition);
  d.field("leftPosition", &CollisionState::leftPosition);
  d.field("collisionRadius", &CollisionState::collisionRadius);
  d.field("debugCollisionColor", &CollisionState::debugCollisionColor);
  d.state("inputState", &CollisionState::inputState);
  // Draws both side probes, though a physics step tests only the one the hero faces.
  d.debugLines([](const CollisionState& self, engine::DebugLines& lines) {
    const engine::Vec2 p = self.gameObject().position().xy();
    for (engine::Vec2 probe : {self.bottomPosition, self.rightPosition, self.leftPosition})
      lines.circle(p + probe, self.collisionRadius, self.debugCollisionColor);
  });
}

void CollisionState::awake() { inputState = getComponent<InputState>(); }

bool CollisionState::touches(engine::Vec2 centre, engine::LayerMask mask) const {
  return world().physics().overlapCircle(centre, collisionRadius, mask) != nullptr;
}

void CollisionState::fixedUpdate() {
  const engine::Vec2 p = gameObject().position().xy();
  const engine::Vec2 bottom = p + bottomPosition;
  // Either layer counts as ground, so the hero also stands on top of a stickable block.
  standing = touches(bottom, collisionLayer) || touches(bottom, stickableLayer);

  // Without an input table the hero is taken to face right.
  const bool facingRight = !inputState || inputState->direction == Directions::Right;
  // Offsets are added unmirrored, hence one for each side: at x 100, a right offset of 12 probes
  // 112 whatever the hero's scale.
  const engine::Vec2 side = p + (facingRight ? rightPosition : leftPosition);
  onWall = touches(side, collisionLayer);
  onBlock = touches(side, stickableLayer);
}

}  // namespace game
