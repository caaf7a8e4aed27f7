/*
 * Waits in update for HeroVariables, then reads the Droid's defeat flag once and switches the
 * room's parts to match.
 */
#include "bosses/droid_scene_rules.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void DroidSceneRules::describe(engine::Describe<DroidSceneRules>& d) {
  d.field("variables", &DroidSceneRules::variables);
  d.field("fakeWall_1", &DroidSceneRules::fakeWall_1);
  d.field("fakeWall_2", &DroidSceneRules::fakeWall_2);
  d.field("fakeRoutes", &DroidSceneRules::fakeRoutes);
  d.field("trueRoutes", &DroidSceneRules::trueRoutes);
  d.field("boss", &DroidSceneRules::boss);
  d.field("bossTrigger", &DroidSceneRules::bossTrigger);
  d.state("called", &DroidSceneRules::called);
}

void DroidSceneRules::update() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  if (!variables) return;
  if (called) return;
  auto* state = variables->getComponent<HeroVariables>();
  if (!state) return;
  // Set only once the component is in hand, so a frame without it tries again. After this, a
  // change of the defeat flag moves nothing here.
  called = true;
  const bool beaten = state->droidBossDefeated;
  // With the Droid beaten these five are switched off and trueRoutes on; a part left empty is
  // skipped.
  for (auto* part : {&fakeWall_1, &fakeWall_2, &fakeRoutes, &boss, &bossTrigger})
    if (*part) (*part)->setActive(!beaten);
  if (trueRoutes) trueRoutes->setActive(beaten);
}

}  // namespace game
