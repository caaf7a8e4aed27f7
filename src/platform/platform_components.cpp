#include "platform/platform_components.h"

namespace engine {

void registerPlatformComponents(Registry&) {}

}  // namespace engine
