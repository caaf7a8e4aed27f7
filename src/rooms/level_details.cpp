#include "rooms/level_details.h"

namespace game {

void LevelDetails::describe(engine::Describe<LevelDetails>& d) {
  d.field("currentSceneName", &LevelDetails::currentSceneName);
  d.field("currentLevelNum", &LevelDetails::currentLevelNum);
}

}  // namespace game
