#pragma once
// The one list of every component type the game's content can name.
#include "platform/core/platform_components.h"
#include "platform/core/registry.h"

namespace game {
void registerComponents(engine::Registry& registry);
}
