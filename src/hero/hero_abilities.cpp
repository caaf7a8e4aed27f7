/*
 * Mirrors the hero's abilities and lives from "HeroVariables": awake looks the object up, and
 * update copies the values across each frame.
 */
#include "hero/hero_abilities.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void HeroAbilities::describe(engine::Describe<HeroAbilities>& d) {
  d.field("variables", &HeroAbilities::variables);
  d.field("run", &HeroAbilities::run);
  d.field("doubleJump", &HeroAbilities::doubleJump);
  d.field("wallSlide", &HeroAbilities::wallSlide);
  d.field("knifeShoot", &HeroAbilities::knifeShoot);
  d.field("gameMap", &HeroAbilities::gameMap);
  d.field("lives", &HeroAbilities::lives);
}

void HeroAbilities::awake() { variables = world().find(objects::kHeroVariables); }

// Without "HeroVariables" the copies keep their last values.
void HeroAbilities::update() {
  // Retries the lookup when awake found nothing or the object has gone.
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  auto* source = componentOf<HeroVariables>(variables);
  if (!source) return;
  // A value written directly to these copies lasts only until the next update; change it in
  // HeroVariables instead.
  run = source->run;
  doubleJump = source->doubleJump;
  wallSlide = source->wallSlide;
  lives = source->lives;
  knifeShoot = source->knifeShoot;
  gameMap = source->gameMap;
}

}  // namespace game
