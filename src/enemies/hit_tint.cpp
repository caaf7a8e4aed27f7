/*
 * strikeWithHitTint shows the tint at once and leaves the rest to endHitTint, run as a sequence of
 * the owner.
 */
#include "enemies/hit_tint.h"

#include <utility>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

namespace {
constexpr const char* kParameter = "AnimState";
}

void showHitTint(engine::Animator* animator, int tint) {
  if (animator) animator->setInteger(kParameter, tint);
}

engine::Sequence endHitTint(engine::Ref<engine::Animator> animator, std::int32_t& lives) {
  co_await engine::waitSeconds(kHitTintSeconds);
  // Overlapping strikes stop at zero: with one life and two strikes, the second end finds 0 and
  // leaves it.
  if (lives > 0) --lives;
  showHitTint(animator.get(), 0);
}

void strikeWithHitTint(engine::Component& owner, engine::Ref<engine::Animator> animator, std::int32_t& lives,
                       int tint) {
  showHitTint(animator.get(), tint);
  owner.startSequence(endHitTint(std::move(animator), lives));
}

}  // namespace game
