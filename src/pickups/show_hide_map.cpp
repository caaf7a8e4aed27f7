/*
 * Looks up the hero variables object at start and has each update retry through findIfEmpty;
 * `gameMap` and `active` are exposed as fields but not used here.
 */
#include "pickups/show_hide_map.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void ShowHideMap::describe(engine::Describe<ShowHideMap>& d) {
  d.field("variables", &ShowHideMap::variables);
  d.field("gameMap", &ShowHideMap::gameMap);
  d.field("active", &ShowHideMap::active);
}

void ShowHideMap::start() { variables = world().find(objects::kHeroVariables); }

void ShowHideMap::update() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
}

}  // namespace game
