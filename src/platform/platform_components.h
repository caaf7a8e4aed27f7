#pragma once
#include "platform/registry.h"

namespace engine {
// Registers the engine's own component types (bodies, colliders, renderers, audio, widgets, ...).
void registerPlatformComponents(Registry& registry);
}
