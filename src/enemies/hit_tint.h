#pragma once
// The hit tint of worms, cell enemies and bosses: a strike sets the animator's "AnimState" to
// a tint, and the life goes 0.1 s later, when the tint ends and "AnimState" returns to 0.
// Every strike runs its own end, so several strikes inside 0.1 s each take a life.
#include <cstdint>

#include "platform/drawing/animator.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class Component;
}

namespace game {

inline constexpr double kHitTintSeconds = 0.1;
// The tint of cell enemies and bosses (the worm picks 1 or 2 by its walking picture).
inline constexpr int kHitTint = 1;

void showHitTint(engine::Animator* animator, int tint);

// The end of one strike's tint; `lives` belongs to the component that runs the sequence, and
// the sequence ends with that component's object, so it never outlives it.
engine::Sequence endHitTint(engine::Ref<engine::Animator> animator, std::int32_t& lives);

// One strike on `owner`: shows `tint` and starts its end, which takes the life. Strikes are
// not refused while a tint shows: each one costs its own life.
void strikeWithHitTint(engine::Component& owner, engine::Ref<engine::Animator> animator, std::int32_t& lives,
                       int tint = kHitTint);

}  // namespace game
