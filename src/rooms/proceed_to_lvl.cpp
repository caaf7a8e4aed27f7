/*
 * Keeps the nextLevelName of the fade on "FadeCanvas" equal to `level`, checking on each update.
 */
#include "rooms/proceed_to_lvl.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void proceedToLvl::describe(engine::Describe<proceedToLvl>& d) {
  d.field("fadeCanvas", &proceedToLvl::fadeCanvas);
  d.field("level", &proceedToLvl::level).sceneName();
}

void proceedToLvl::start() { fadeCanvas = world().find("FadeCanvas"); }

void proceedToLvl::update() {
  if (!fadeCanvas) {
    fadeCanvas = world().find("FadeCanvas");
    // The lookup uses up this update even when it succeeds; the name is written from the next one.
    return;
  }
  auto* fading = fadeCanvas->getComponent<Fading>();
  if (fading && fading->nextLevelName != level) fading->nextLevelName = level;
}

}  // namespace game
