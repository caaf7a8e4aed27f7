#include "rooms/scene_trigger.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void SceneTrigger::describe(engine::Describe<SceneTrigger>& d) { d.field("variables", &SceneTrigger::variables); }

void SceneTrigger::start() {
  if (variables) return;
  variables = world().find("HeroVariables");
  auto* hero = variables ? variables->getComponent<HeroVariables>() : nullptr;
  if (hero && !hero->firstTriggerActive) world().loadScene("scene_57");
}

}  // namespace game
