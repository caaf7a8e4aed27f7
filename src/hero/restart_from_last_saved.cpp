#include "hero/restart_from_last_saved.h"

#include "platform/core/object.h"
#include "presentation/start_game.h"

namespace game {

void restartFromLastSaved::describe(engine::Describe<restartFromLastSaved>& d) {
  d.field("restartGame", &restartFromLastSaved::restartGame);
}

// A restart scene whose object lacks the title menu does nothing, and the game stays there.
void restartFromLastSaved::start() {
  if (auto* title = restartGame ? restartGame->getComponent<StartGame>() : nullptr) title->ContinueGame();
}

}  // namespace game
