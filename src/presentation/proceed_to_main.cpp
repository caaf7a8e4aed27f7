/*
 * Activates the cast object while the hero variables report the final cutscene, searching for the
 * variables object until it is found.
 */
#include "presentation/proceed_to_main.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void ProceedToMain::describe(engine::Describe<ProceedToMain>& d) {
  d.field("variables", &ProceedToMain::variables);
  d.field("cast", &ProceedToMain::cast);
}

void ProceedToMain::start() {
  if (!variables) variables = world().find(objects::kHeroVariables);
}

void ProceedToMain::update() {
  if (!variables) {
    variables = world().find(objects::kHeroVariables);
    // The flag is read from the next frame on, so a search that found nothing is not dereferenced.
    return;
  }
  const auto* v = variables->getComponent<HeroVariables>();
  if (v && v->cutsceneFinal && cast) cast->setActive(true);
}

}  // namespace game
