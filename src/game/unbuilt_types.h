#pragma once
// Flags the hero's abilities read from components that the map screen, the cutscenes, the
// touch controls and the terminals bring. Those component types do not exist yet, so each
// flag reads false: the game then behaves as in a room without the object. When a type lands,
// its read goes here.
namespace engine {
class GameObject;
}

namespace game::unbuilt {

// `MobileInput.faceRight` and `MobileInput.faceLeft` on "MobileGUI".
constexpr bool touchFaceRight(const engine::GameObject&) { return false; }
constexpr bool touchFaceLeft(const engine::GameObject&) { return false; }

// Operations of those types that the rooms call; until the type lands they do nothing.
// `BossVariables.hideInterface = true` on "Boss" (elevators and elevator terminals).
constexpr void hideBossInterface(engine::GameObject&) {}

}  // namespace game::unbuilt
