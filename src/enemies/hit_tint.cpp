#include "enemies/hit_tint.h"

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
  if (lives > 0) --lives;
  showHitTint(animator.get(), 0);
}

}  // namespace game
