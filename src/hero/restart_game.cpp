/*
 * Offers the ways out after death by loading scenes. `showButtons` opens the choices, and from
 * then on the key or the two operations leave the room.
 */
#include "hero/restart_game.h"

#include <string>

#include "game/known_objects.h"
#include "game/scene_names.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void RestartGame::describe(engine::Describe<RestartGame>& d) {
  d.field("buttons", &RestartGame::buttons);
  d.op("showButtons", &RestartGame::showButtons);
  d.op("restartGame", &RestartGame::restartGame);
  d.op("quitToMain", &RestartGame::quitToMain);
}

void RestartGame::update() {
  // The key counts only while the buttons are active, so pressing "r" during play does not
  // restart.
  if (buttons && buttons->activeSelf() && world().input().getKeyDown("r")) restartGame();
}

// The touch controls go with the hero: only the restart choices remain.
void RestartGame::showButtons() {
  if (buttons) buttons->setActive(true);
  // A room without touch controls simply skips this.
  if (auto* touch = world().find(objects::kMobileGui)) touch->setActive(false);
}

void RestartGame::restartGame() { world().loadScene(std::string(scenes::kRestart)); }

void RestartGame::quitToMain() { world().loadScene(std::string(scenes::kQuitToTitle)); }

}  // namespace game
