/*
 * Opens and closes the pause panel in rooms and pauses the world along with it. No separate paused
 * flag is kept: the panel's active state decides whether a key press pauses or resumes, so `Pause`
 * and `Resume` change the panel and the world together. `update` works from the innermost layer
 * outward: a key being bound, then the options, then the pause itself.
 */
#include "presentation/pause_menu.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "presentation/option_texts.h"
#include "presentation/options_behavior.h"
#include "presentation/player_options.h"

namespace game {

void PauseMenu::describe(engine::Describe<PauseMenu>& d) {
  d.field("panel", &PauseMenu::panel);
  d.field("options", &PauseMenu::options);
  d.field("titleScene", &PauseMenu::titleScene).sceneName();
  d.op("Pause", &PauseMenu::Pause);
  d.op("Resume", &PauseMenu::Resume);
  d.op("ShowOptions", &PauseMenu::ShowOptions);
  d.op("BackToTitle", &PauseMenu::BackToTitle);
  d.op("Quit", &PauseMenu::Quit);
}

void PauseMenu::start() {
  // `shown` reads the panel's active state, so a panel left active here would make the first key
  // press resume instead of pause.
  if (panel) panel->setActive(false);
}

void PauseMenu::update() {
  if (!objects::inRoom(world())) {
    if (shown()) Resume();  // the room went while paused: nothing is left to resume into
    return;
  }
  const engine::Input& input = world().input();
  if (!input.getKeyDown("escape") && !input.getKeyDown("pause")) return;
  if (!shown()) Pause();
  else if (optionsTakeKeys()) return;  // the key being bound, not a way out
  else if (optionsShown()) options->HideOptions();
  else Resume();
}

void PauseMenu::Pause() {
  if (!objects::inRoom(world())) return;
  if (panel) panel->setActive(true);
  world().setPaused(true);
}

void PauseMenu::Resume() {
  // The options panel is a separate object, so hiding `panel` alone is not relied on to close it.
  if (optionsShown()) options->HideOptions();
  if (panel) panel->setActive(false);
  world().setPaused(false);
}

void PauseMenu::ShowOptions() {
  if (!options) return;
  showOptionsPanel(options->optionsPannel, objects::find<HeroVariables>(world(), objects::kHeroVariables),
                   options->soundBtnText, options->fxBtnText);
}

void PauseMenu::BackToTitle() {
  // Lifts the pause and hides the panels before the load, as nothing later in this method would do
  // it.
  Resume();
  world().loadScene(titleScene);
}

void PauseMenu::Quit() { world().quit(); }

bool PauseMenu::shown() const { return panel && panel->activeSelf(); }

bool PauseMenu::optionsShown() const { return options && options->optionsPannel && options->optionsPannel->inPlay(); }

bool PauseMenu::optionsTakeKeys() const {
  // `PlayerOptions` is looked up on the same object as the options behavior, and its visible
  // prompt is the sign that a key is awaited.
  const auto* keys = options ? options->getComponent<PlayerOptions>() : nullptr;
  return keys && keys->listening && keys->listening->inPlay();
}

}  // namespace game
