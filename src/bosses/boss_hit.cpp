/*
 * Filters trigger contacts down to weapon hits on a boss that still has lives; the life goes
 * later, when the tint ends, so `lives` is unchanged on return.
 */
#include "bosses/boss_hit.h"

#include <utility>

#include "enemies/hit_tint.h"
#include "game/known_objects.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace game {

bool takeBossHit(engine::Component& boss, const engine::Collider2D& other, std::int32_t& lives,
                 engine::Ref<engine::Animator> animator) {
  if (other.gameObject().tag() != objects::kWeaponTag || lives <= 0) return false;
  strikeWithHitTint(boss, std::move(animator), lives);
  return true;
}

}  // namespace game
