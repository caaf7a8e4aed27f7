/*
 * Opens and closes the map picture on a key press and mirrors the outcome in `active`, which
 * mapScreenActive reports to other code. Each update refreshes the hero state and the player
 * first, then decides from them whether the key may act.
 */
#include "pickups/map_script_behavior.h"

#include "game/known_objects.h"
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
  variables = world().find(objects::kHeroVariables);
  player = world().find(objects::kPlayer);
}

void MapScriptBehavior::update() {
  const engine::GameObject* terminal = world().find(objects::kSaveTerminal);
  const bool atTerminal = terminal && saveTerminalBlocksShooting(*terminal);

  if (objects::lookedUpNow(variables, world(), objects::kHeroVariables)) return;
  // Copied every frame, so a map found while the room is running counts at once; without the
  // component the last value stays.
  if (const auto* hero = variables->getComponent<HeroVariables>()) gameMap = hero->gameMap;
  player = world().find(objects::kPlayer);
  if (!gameMap || !world().input().getKeyDown("m")) return;

  const bool bossFight = world().find(objects::kBoss) != nullptr;
  if (active) {
    // Closing is always allowed, boss or terminal.
    if (player) {
      if (showMap) showMap->setActive(false);
      active = false;
    }
  } else if (player && !bossFight && !atTerminal) {
    // `active` changes even when no picture is set, so readers of the flag see the map as up
    // either way.
    if (showMap) showMap->setActive(true);
    active = true;
  }
}

bool mapScreenActive(const engine::GameObject& mapGui) {
  const auto* map = mapGui.getComponent<MapScriptBehavior>();
  return map && map->active;
}

}  // namespace game
