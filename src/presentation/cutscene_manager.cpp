/*
 * Asks the cutscene table each frame whether this room's row is due, and raises showCutscene when
 * it is. While the flag is up, the picture and dialog are activated again every frame.
 * hideCutscene marks the row as seen, then lowers the flag and hides both.
 */
#include "presentation/cutscene_manager.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "presentation/cutscene_table.h"
#include "rooms/level_details.h"

namespace game {

void CutsceneManager::describe(engine::Describe<CutsceneManager>& d) {
  d.field("cutscene", &CutsceneManager::cutscene);
  d.field("dialogGUI", &CutsceneManager::dialogGUI);
  d.field("level", &CutsceneManager::level);
  d.field("showCutscene", &CutsceneManager::showCutscene);
  d.op("hideCutscene", &CutsceneManager::hideCutscene);
}

// Only ever sets the flag: once shown, the cutscene stays until its dialog ends it.
void CutsceneManager::update() {
  const auto* variables = variables_.get(world());
  const auto row = cutsceneRowOf(roomName());
  if (variables && row && cutsceneDue(*row, *variables, world())) showCutscene = true;
  if (showCutscene) showParts(true);
}

void CutsceneManager::hideCutscene() {
  auto* variables = variables_.get(world());
  // Without this mark the next update could find the row still due and show the cutscene again.
  if (const auto row = cutsceneRowOf(roomName()); row && variables) markCutsceneSeen(*row, *variables);
  showCutscene = false;
  showParts(false);
}

std::string CutsceneManager::roomName() const {
  const auto* details = level ? level->getComponent<LevelDetails>() : nullptr;
  // Without level details the name is empty, which matches no row.
  return details ? details->currentSceneName : std::string();
}

void CutsceneManager::showParts(bool shown) {
  if (cutscene) cutscene->setActive(shown);
  if (dialogGUI) dialogGUI->setActive(shown);
}

}  // namespace game
