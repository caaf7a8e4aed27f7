#pragma once
// How the Droid, the Bee, the Mutant and the Cell take the knife: a collider tagged "Weapon"
// entering the boss's trigger while it has lives shows the hit tint, and the life goes when
// the tint ends 0.1 s later. There is no cooldown: two knives inside one tint cost two lives.
#include <cstdint>

#include "platform/drawing/animator.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
class Component;
}  // namespace engine

namespace game {

// True when the contact was a hit (the tint started); a boss with no lives left takes none.
bool takeBossHit(engine::Component& boss, const engine::Collider2D& other, std::int32_t& lives,
                 engine::Ref<engine::Animator> animator);

}  // namespace game
