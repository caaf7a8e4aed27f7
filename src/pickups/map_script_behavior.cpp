#include "pickups/map_script_behavior.h"

#include "hero/hero_variables.h"
#include "hero/save_game_behavior.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void mapScriptBehavior::describe(engine::Describe<mapScriptBehavior>& d) {
  d.field("variables", &mapScriptBehavior::variables);
  d.field("player", &mapScriptBehavior::player);
  d.field("gameMap", &mapScriptBehavior::gameMap);
  d.field("active", &mapScriptBehavior::active);
  d.field("showMap", &mapScriptBehavior::showMap);
}

void mapScriptBehavior::awake() {
  variables = world().find("HeroVariables");
  player = world().find("Player");
}

void mapScriptBehavior::update() {
  const engine::GameObject* terminal = world().find("SaveTerminal");
  const bool atTerminal = terminal && saveTerminalBlocksShooting(*terminal);

  if (!variables) {
    variables = world().find("HeroVariables");
    return;
  }
  if (const auto* hero = variables->getComponent<HeroVariables>()) gameMap = hero->gameMap;
  player = world().find("Player");
  if (!gameMap || !world().input().getKeyDown("m")) return;

  const bool bossFight = world().find("Boss") != nullptr;
  if (active) {
    // Closing is always allowed, boss or terminal.
    if (player) {
      if (showMap) showMap->setActive(false);
      active = false;
    }
  } else if (player && !bossFight && !atTerminal) {
    if (showMap) showMap->setActive(true);
    active = true;
  }
}

bool mapScreenActive(const engine::GameObject& mapGui) {
  const auto* map = mapGui.getComponent<mapScriptBehavior>();
  return map && map->active;
}

}  // namespace game
