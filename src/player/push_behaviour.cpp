#include "player/push_behaviour.h"

namespace game {

void PushBehaviour::describe(engine::Describe<PushBehaviour>& d) { AbstractBehaviour::describe(d); }

void PushBehaviour::fixedUpdate() {
  if (!collisionState) return;
  const CollisionState& c = *collisionState;
  // Set every step, not only on a change.
  ToggleScripts(!((c.onBlock && !c.standing) || c.onWall));
}

}  // namespace game
