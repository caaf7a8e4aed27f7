#include "pickups/map_script_behavior.h"

#include "hero/hero_variables.h"
#include "hero/save_game_behavior.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void MapScriptBehavior::describe(engine::Describe<MapScriptBehavior>& d) {
  d.field("variables", &MapScriptBehavior::variables);
  d.field("player", &MapScriptBehavior::player);
  d.field("gameMap", &MapScriptBehavior::gameMap);
  d.field("active", &MapScriptBehavior::active);
  d.field("showMap", &MapScriptBehavior::showMap);
}

void MapScriptBehavior::awake() {
  variables = world().find("HeroVariables");
  player = world().find("Player");
}

void MapScriptBehavior::update() {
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
  const auto* map = mapGui.getComponent<MapScriptBehavior>();
  return map && map->active;
}

}  // namespace game
