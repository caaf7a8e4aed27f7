/*
 * Waits for the hero to enter the trigger, then releases the hanging child and disarms itself.
 */
#include "enemies/rock_fall.h"

#include "enemies/trap_parts.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace game {

void RockFall::describe(engine::Describe<RockFall>& d) { d.field("deploy", &RockFall::deploy); }

void RockFall::onTriggerEnter(engine::Collider2D& other) {
  if (!deploy || other.gameObject().tag() != objects::kPlayerTag) return;
  engine::GameObject* rock = gameObject().findChild(trap_parts::kRock);
  if (!rock) return;
  trap_parts::drop<engine::BoxCollider2D>(*rock);
  // Cleared only after a drop, so a missing child leaves the trap armed.
  deploy = false;
}

}  // namespace game
