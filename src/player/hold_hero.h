#pragma once
// Holding the hero: terminals, elevators and arenas stop its walking and jumping by their
// `holdOn` flags until something releases it; a story cutscene holds it while it shows.
namespace engine {
class GameObject;
}

namespace game {

// Sets `holdOn` on the hero's Walk and Jump (whichever of them it has).
void holdHero(engine::GameObject& hero);
// Clears both again.
void releaseHero(engine::GameObject& hero);
// The cutscene manager on `cutManager` ("CutManager") is showing its cutscene.
bool cutsceneHoldsHero(const engine::GameObject& cutManager);

}  // namespace game
