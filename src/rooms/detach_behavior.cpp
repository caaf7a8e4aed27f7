/*
 * Collision callbacks do all the work: lasting contact makes the hero a child of `elevator`, and
 * the end of contact clears the parent.
 */
#include "rooms/detach_behavior.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace game {

void DetachBehavior::describe(engine::Describe<DetachBehavior>& d) {
  d.field("elevator", &DetachBehavior::elevator);
}

// Set again on every callback, so a parent changed during the ride is put back.
void DetachBehavior::onCollisionStay(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->tag() == objects::kPlayerTag)
    collision.gameObject->setParent(elevator.get());
}

// Whatever leaves, hero or not, ends up with no parent.
void DetachBehavior::onCollisionExit(const engine::Collision2D& collision) {
  if (collision.gameObject) collision.gameObject->setParent(nullptr);
}

}  // namespace game
