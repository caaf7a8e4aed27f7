/*
 * Flips the music and effects flags on the hero variables object and writes the new state on the
 * matching button text. Both toggles reach the flags through `heroVariables`. The texts are
 * written here only after a toggle, so whoever opens the panel has to fill them in first.
 */
#include "presentation/options_behavior.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "presentation/option_texts.h"

namespace game {

void OptionsBehavior::describe(engine::Describe<OptionsBehavior>& d) {
  d.field("variables", &OptionsBehavior::variables);
  d.field("optionsPannel", &OptionsBehavior::optionsPannel);
  d.field("soundBtnText", &OptionsBehavior::soundBtnText);
  d.field("fxBtnText", &OptionsBehavior::fxBtnText);
  d.op("ToggleSound", &OptionsBehavior::ToggleSound);
  d.op("ToggleFx", &OptionsBehavior::ToggleFx);
  d.op("HideOptions", &OptionsBehavior::HideOptions);
}

void OptionsBehavior::awake() { variables = world().find(objects::kHeroVariables); }

// Searches again while the reference is empty, so an object that appears after `awake` is still
// found. The result is also null when the object has no `HeroVariables` component, and the toggles
// then change nothing.
HeroVariables* OptionsBehavior::heroVariables() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  return variables ? variables->getComponent<HeroVariables>() : nullptr;
}

// With music off, "HeroVariables" fades the music out on its own.
void OptionsBehavior::ToggleSound() {
  auto* v = heroVariables();
  if (!v) return;
  v->soundActive = !v->soundActive;
  showOnOff(soundBtnText, v->soundActive);
}

void OptionsBehavior::ToggleFx() {
  auto* v = heroVariables();
  if (!v) return;
  v->fxActive = !v->fxActive;
  showOnOff(fxBtnText, v->fxActive);
}

void OptionsBehavior::HideOptions() {
  if (optionsPannel) optionsPannel->setActive(false);
}

}  // namespace game
