/*
 * Follows the same contact rule as DetachBehavior, as a component of its own; a change to one does
 * not reach the other.
 */
#include "rooms/detouch_behavior.h"

#include "platform/physics/collider2d.h"
#include "platform/core/object.h"

namespace game {

void DetouchBehavior::describe(engine::Describe<DetouchBehavior>& d) {
  d.field("elevator", &DetouchBehavior::elevator);
}

void DetouchBehavior::onCollisionStay(const engine::Collision2D& collision) {
  // Objects without the hero's tag can touch the platform without being attached.
  if (collision.gameObject && collision.gameObject->tag() == "Player") collision.gameObject->setParent(elevator.get());
}

// Whatever leaves, hero or not, ends up with no parent.
void DetouchBehavior::onCollisionExit(const engine::Collision2D& collision) {
  if (collision.gameObject) collision.gameObject->setParent(nullptr);
}

}  // namespace game
