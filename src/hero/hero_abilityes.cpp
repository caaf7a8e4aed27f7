/*
 * Keeps a local copy of the ability flags and lives held by HeroVariables, found by object name in
 * awake and copied again on every update.
 */
#include "hero/hero_abilityes.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void HeroAbilityes::describe(engine::Describe<HeroAbilityes>& d) {
  d.field("variables", &HeroAbilityes::variables);
  d.field("run", &HeroAbilityes::run);
  d.field("doubleJump", &HeroAbilityes::doubleJump);
  d.field("wallSlide", &HeroAbilityes::wallSlide);
  d.field("knifeShoot", &HeroAbilityes::knifeShoot);
  d.field("gameMap", &HeroAbilityes::gameMap);
  d.field("lives", &HeroAbilityes::lives);
}

void HeroAbilityes::awake() { variables = world().find("HeroVariables"); }

// Without "HeroVariables" the copies keep their last values.
void HeroAbilityes::update() {
  // An empty reference is looked up again each frame until the object appears.
  if (!variables) variables = world().find("HeroVariables");
  // The lookup above may have failed, so the reference is tested again before use.
  auto* source = variables ? variables->getComponent<HeroVariables>() : nullptr;
  if (!source) return;
  // From here on the source is known to exist.
  run = source->run;
  doubleJump = source->doubleJump;
  wallSlide = source->wallSlide;
  lives = source->lives;
  knifeShoot = source->knifeShoot;
  gameMap = source->gameMap;
}

}  // namespace game
