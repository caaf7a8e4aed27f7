#include "hero/load_saved_game.h"

#include "platform/core/object.h"
#include "player/unbuilt_flags.h"

namespace game {

void LoadSavedGame::describe(engine::Describe<LoadSavedGame>& d) { d.field("manager", &LoadSavedGame::manager); }

void LoadSavedGame::start() {
  if (manager) unbuilt::titleContinueGame(*manager);
}

}  // namespace game
