/*
 * Runs the full-screen fade: start() activates the panel before revealing it, and the darkening
 * carries a callback into loadNextLevel().
 */
#include "rooms/fading.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fade_steps.h"

namespace game {

void Fading::describe(engine::Describe<Fading>& d) {
  d.field("nextLevelName", &Fading::nextLevelName).sceneName();
  d.field("panel", &Fading::panel);
  d.op("FadeIn", &Fading::FadeIn);
  d.op("FadeOut", &Fading::FadeOut);
}

void Fading::start() {
  if (panel) panel->setActive(true);
  FadeOut();
}

void Fading::FadeIn() {
  // The callback reads nextLevelName when the panel turns opaque, so a change made during the fade
  // still counts.
  startSequence(darkenPanel(panel, [this] { loadNextLevel(); }));
}

void Fading::FadeOut() { startSequence(revealPanel(panel)); }

void Fading::loadNextLevel() {
  world().log().info(nextLevelName, gameObject().name());
  world().loadScene(nextLevelName);
}

}  // namespace game
