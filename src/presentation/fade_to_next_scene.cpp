/*
 * Ends the running sequences, shows the panel if asked, and only then starts FadeIn.
 */
#include "presentation/fade_to_next_scene.h"

#include "platform/core/object.h"
#include "rooms/fading.h"

namespace game {

void fadeToNextScene(Fading& fading, bool showPanel) {
  fading.stopAllSequences();
  if (showPanel && fading.panel) fading.panel->setActive(true);
  fading.FadeIn();
}

}  // namespace game
