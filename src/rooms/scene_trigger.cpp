/*
 * Checks the hero's first-trigger flag once, at scene start, and loads another room if it is
 * unset.
 */
#include "rooms/scene_trigger.h"

#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void SceneTrigger::describe(engine::Describe<SceneTrigger>& d) { d.field("variables", &SceneTrigger::variables); }

void SceneTrigger::start() {
  // A reference that is already filled skips the check as well as the lookup.
  if (variables) return;
  variables = world().find(objects::kHeroVariables);
  auto* hero = componentOf<HeroVariables>(variables);
  if (hero && !hero->firstTriggerActive) world().loadScene(std::string(scenes::kRoom57));
}

}  // namespace game
