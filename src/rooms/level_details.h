#pragma once
// The room's identity, on the object "LevelDetails": its scene name and level number. Exits
// write their level number under "roomID" and the next room compares it with its own.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {
class World;
}

namespace game {

class LevelDetails : public engine::Component {
 public:
  std::string currentSceneName;
  std::int32_t currentLevelNum = 0;

  static void describe(engine::Describe<LevelDetails>& d);
};

// The room's `currentSceneName`, or empty in a room without "LevelDetails".
std::string currentRoomName(engine::World& world);

}  // namespace game
