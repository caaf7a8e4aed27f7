#pragma once
// Flags the game reads from components that the bosses bring. Those component types do not
// exist yet, so each flag reads false: the game then behaves as in a room without the object.
// When a type lands, its read goes here.
namespace engine {
class GameObject;
}

namespace game::unbuilt {

// `BossMutantBehavior.dead` on "Boss" (the spikes of the Mutant's arena).
constexpr bool mutantDead(const engine::GameObject&) { return false; }

}  // namespace game::unbuilt
