/*
 * Trigger events switch the prompt through show, and update reads the resulting `towardSign` to
 * decide whether Up holds the hero.
 */
#include "bosses/prompt_zone.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "player/hold_hero.h"

namespace game {

void PromptZone::describe(engine::Describe<PromptZone>& d) {
  d.field("towardSign", &PromptZone::towardSign);
  d.field("Arrow", &PromptZone::Arrow);
  d.field("triggButton", &PromptZone::triggButton);
  d.field("player", &PromptZone::player);
  d.field("cantShoot", &PromptZone::cantShoot);
  d.field("variables", &PromptZone::variables);
}

// The single place that changes the prompt, so both flags and both objects stay in step.
void PromptZone::show(bool shown) {
  cantShoot = shown;
  towardSign = shown;
  if (Arrow) Arrow->setActive(shown);
  if (triggButton) triggButton->setActive(shown);
}

void PromptZone::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() == objects::kPlayerTag) show(true);
}

// Whatever leaves hides the prompt, the hero or not.
void PromptZone::onTriggerExit(engine::Collider2D&) { show(false); }

void PromptZone::update() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  // Unlike `variables`, `player` is not looked up by name here: while it is empty, Up does
  // nothing.
  if (towardSign && player && world().input().getKeyDown("up")) holdHero(*player);
}

}  // namespace game
