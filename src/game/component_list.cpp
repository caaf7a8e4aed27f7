#include "game/component_list.h"

namespace game {

void registerComponents(engine::Registry& registry) { engine::registerPlatformComponents(registry); }

}  // namespace game
