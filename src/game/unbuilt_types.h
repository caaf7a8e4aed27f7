#pragma once
// Flags the hero's abilities read from components that the map screen, the cutscenes, the
// bosses and the terminals bring. Those component types do not exist yet, so each
// flag reads false: the game then behaves as in a room without the object. When a type lands,
// its read goes here.
namespace engine {
class GameObject;
}

namespace game::unbuilt {

// `CutsceneManager.showCutscene` on "CutManager".
constexpr bool cutsceneShown(const engine::GameObject&) { return false; }
// `BossVariables.hideInterface` on "Boss" (the touch controls hide their movement buttons).
constexpr bool bossHidesInterface(const engine::GameObject&) { return false; }
// `SignScript.towardSign` on a sign (the sign-style save terminal's own).
constexpr bool heroAtSign(const engine::GameObject&) { return false; }

// Operations of those types that the rooms call; until the type lands they do nothing.
// `BossVariables.hideInterface = true` on "Boss" (elevators and elevator terminals).
constexpr void hideBossInterface(engine::GameObject&) {}
// `StartGame.ContinueGame()` on the title menu's manager.
constexpr void titleContinueGame(engine::GameObject&) {}

}  // namespace game::unbuilt
