#pragma once
// The one list of every component type the game's content can name.
#include "platform/platform_components.h"
#include "platform/registry.h"

namespace game {
void registerComponents(engine::Registry& registry);
}
