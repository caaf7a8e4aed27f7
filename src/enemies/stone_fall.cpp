/*
 * On the hero's entry, frees the child stone's body and circle collider, then switches its
 * animator to rolling.
 */
#include "enemies/stone_fall.h"

#include "enemies/trap_parts.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {
constexpr int kRolling = 1;  // the stone's "AnimState"
}

void StoneFall::describe(engine::Describe<StoneFall>& d) {
  d.field("deploy", &StoneFall::deploy);
  d.state("animator", &StoneFall::animator);
}

void StoneFall::awake() { animator = componentOf<engine::Animator>(gameObject().findChild(trap_parts::kStone)); }

void StoneFall::onTriggerEnter(engine::Collider2D& other) {
  if (!deploy || other.gameObject().tag() != objects::kPlayerTag) return;
  engine::GameObject* stone = gameObject().findChild(trap_parts::kStone);
  // A missing stone leaves `deploy` set, so a later entry tries again.
  if (!stone) return;
  trap_parts::drop<engine::CircleCollider2D>(*stone);
  // The animator is optional: without one the stone still drops and the trap is still spent.
  if (animator) animator->setInteger("AnimState", kRolling);
  deploy = false;
}

}  // namespace game
