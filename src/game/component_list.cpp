#include "game/component_list.h"

namespace game {

// The one list of component types. Engine types first, then the game's by subsystem; keep each
// group's lines together under its heading.
void registerComponents(engine::Registry& registry) {
  engine::registerPlatformComponents(registry);
  // -- player control --
  // -- hero state and progress --
  // -- rooms, transitions and camera --
  // -- pickups, map and signs --
  // -- enemies and hazards --
  // -- bosses --
  // -- cutscenes, menus and presentation --
  // -- portal --
}

}  // namespace game
