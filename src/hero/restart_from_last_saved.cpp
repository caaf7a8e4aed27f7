#include "hero/restart_from_last_saved.h"

#include "platform/core/object.h"
#include "presentation/start_game.h"

namespace game {

void RestartFromLastSaved::describe(engine::Describe<RestartFromLastSaved>& d) {
  d.field("restartGame", &RestartFromLastSaved::restartGame);
}

// A restart scene whose object lacks the title menu does nothing, and the game stays there.
void RestartFromLastSaved::start() {
  if (auto* title = restartGame ? restartGame->getComponent<StartGame>() : nullptr) title->ContinueGame();
}

}  // namespace game
