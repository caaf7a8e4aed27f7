#pragma once
#include "platform/core/registry.h"

namespace engine {
// Registers the engine's own component types (bodies, colliders, renderers, audio, widgets, ...).
void registerPlatformComponents(Registry& registry);
}
