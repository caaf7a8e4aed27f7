/*
 * On start, calls ContinueGame on the manager's StartGame component; without a manager or that
 * component, nothing happens.
 */
#include "hero/load_saved_game.h"

#include "platform/core/object.h"
#include "presentation/start_game.h"

namespace game {

void LoadSavedGame::describe(engine::Describe<LoadSavedGame>& d) { d.field("manager", &LoadSavedGame::manager); }

void LoadSavedGame::start() {
  if (auto* title = manager ? manager->getComponent<StartGame>() : nullptr) title->ContinueGame();
}

}  // namespace game
