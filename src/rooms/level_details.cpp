/*
 * Registers the room's identity fields and answers which room is current; the name is looked up on
 * each call, so callers such as SwitchBehavior get the present value.
 */
#include "rooms/level_details.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void LevelDetails::describe(engine::Describe<LevelDetails>& d) {
  d.field("currentSceneName", &LevelDetails::currentSceneName).sceneName();
  d.field("currentLevelNum", &LevelDetails::currentLevelNum).roomLevel();
}

std::string currentRoomName(engine::World& world) {
  auto* details = objects::find<LevelDetails>(world, objects::kLevelDetails);
  return details ? details->currentSceneName : std::string();
}

}  // namespace game
