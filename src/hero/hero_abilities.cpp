#include "hero/hero_abilities.h"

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

void HeroAbilities::awake() { variables = world().find("HeroVariables"); }

// Without "HeroVariables" the copies keep their last values.
void HeroAbilities::update() {
  if (!variables) variables = world().find("HeroVariables");
  auto* source = variables ? variables->getComponent<HeroVariables>() : nullptr;
  if (!source) return;
  run = source->run;
  doubleJump = source->doubleJump;
  wallSlide = source->wallSlide;
  lives = source->lives;
  knifeShoot = source->knifeShoot;
  gameMap = source->gameMap;
}

}  // namespace game
