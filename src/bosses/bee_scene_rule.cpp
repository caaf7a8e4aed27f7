/*
 * Polls the hero's variables each frame and, once they report the Bee beaten, deactivates the boss
 * and its trigger a single time.
 */
#include "bosses/bee_scene_rule.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void BeeSceneRule::describe(engine::Describe<BeeSceneRule>& d) {
  d.field("variables", &BeeSceneRule::variables);
  d.field("boss", &BeeSceneRule::boss);
  d.field("bossTrigger", &BeeSceneRule::bossTrigger);
  d.state("called", &BeeSceneRule::called);
}

void BeeSceneRule::update() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  if (!variables) return;
  auto* state = variables->getComponent<HeroVariables>();
  if (!state || !state->beeBossDefeated || called) return;
  // Latched before the switching, so an object reactivated later is not switched off again.
  called = true;
  if (boss) boss->setActive(false);
  if (bossTrigger) bossTrigger->setActive(false);
}

}  // namespace game
