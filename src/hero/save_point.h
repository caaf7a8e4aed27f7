#pragma once
// One save at a terminal: the game is stored under the terminal's room and the lives refilled.
#include <string>

namespace engine {
class World;
}

namespace game {

// False (nothing stored) when the room has no "HeroVariables".
bool saveAndRefill(engine::World& world, const std::string& sceneName);

}  // namespace game
