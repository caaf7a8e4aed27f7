#include "hero/restart_from_last_saved.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace game {

void RestartFromLastSaved::describe(engine::Describe<RestartFromLastSaved>& d) {
  d.field("restartGame", &RestartFromLastSaved::restartGame);
}

// StartGame is reached by its registered name: a restart scene whose object lacks the title
// menu does nothing, and the game stays in the restart scene.
void RestartFromLastSaved::start() {
  if (!restartGame) return;
  for (const auto& component : restartGame->components())
    if (component->typeName() == "StartGame") {
      engine::callOperation(*component, "ContinueGame");
      return;
    }
}

}  // namespace game
