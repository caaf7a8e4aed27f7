#pragma once
// The end of a boss's last fight: the full-screen fade on "FadeCanvas" darkens, seen, and then
// loads `scene`. A room without the fade stays where it is.
#include <string_view>

namespace engine {
class World;
}

namespace game {

void fadeRoomTo(engine::World& world, std::string_view scene);

}  // namespace game
