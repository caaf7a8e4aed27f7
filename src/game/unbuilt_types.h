#pragma once
// Flags the game reads from components that the bosses bring. Those component types do not
// exist yet, so each flag reads false: the game then behaves as in a room without the object.
// When a type lands, its read goes here.
namespace engine {
class GameObject;
}

namespace game::unbuilt {

// `BossVariables.hideInterface` on "Boss" (the touch controls hide their movement buttons).
constexpr bool bossHidesInterface(const engine::GameObject&) { return false; }

}  // namespace game::unbuilt
