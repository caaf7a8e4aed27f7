/*
 * Writes the `holdOn` flags on the hero's Walk and Jump, and reads whether a cutscene is showing.
 * Holds are plain flags and not counted: after two calls to holdHero, one releaseHero frees the
 * hero.
 */
#include "player/hold_hero.h"

#include "platform/core/object.h"
#include "player/jump.h"
#include "player/walk.h"
#include "presentation/cutscene_manager.h"

namespace game {

void holdHero(engine::GameObject& hero) {
  if (auto* walk = hero.getComponent<Walk>()) walk->holdOn = true;
  if (auto* jump = hero.getComponent<Jump>()) jump->holdOn = true;
}

void releaseHero(engine::GameObject& hero) {
  if (auto* walk = hero.getComponent<Walk>()) walk->holdOn = false;
  if (auto* jump = hero.getComponent<Jump>()) jump->holdOn = false;
}

bool cutsceneHoldsHero(const engine::GameObject& cutManager) {
  const auto* manager = cutManager.getComponent<CutsceneManager>();
  return manager && manager->showCutscene;
}

}  // namespace game
