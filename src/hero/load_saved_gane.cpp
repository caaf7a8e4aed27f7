/*
 * Passes the scene's start on to StartGame::ContinueGame through manager, and does nothing if
 * either one is absent.
 */
#include "hero/load_saved_gane.h"

#include "platform/core/object.h"
#include "presentation/start_game.h"

namespace game {

void LoadSavedGane::describe(engine::Describe<LoadSavedGane>& d) { d.field("manager", &LoadSavedGane::manager); }

void LoadSavedGane::start() {
  if (auto* title = manager ? manager->getComponent<StartGame>() : nullptr) title->ContinueGame();
}

}  // namespace game
