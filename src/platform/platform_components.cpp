#include "platform/platform_components.h"

namespace engine {

// Every engine component type content can name, grouped by module. Keep each group's lines
// together under its heading.
void registerPlatformComponents(Registry& registry) {
  (void)registry;
  // -- physics --
  // -- rendering and animation --
  // -- audio --
  // -- interface widgets --
  // -- video and page --
}

}  // namespace engine
