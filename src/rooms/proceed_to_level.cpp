/*
 * Writes `level` into the fade's nextLevelName from update(), once the canvas has been found.
 */
#include "rooms/proceed_to_level.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void ProceedToLevel::describe(engine::Describe<ProceedToLevel>& d) {
  d.field("fadeCanvas", &ProceedToLevel::fadeCanvas);
  d.field("level", &ProceedToLevel::level).sceneName();
}

void ProceedToLevel::start() { fadeCanvas = world().find(objects::kFadeCanvas); }

void ProceedToLevel::update() {
  if (objects::lookedUpNow(fadeCanvas, world(), objects::kFadeCanvas)) return;
  auto* fading = fadeCanvas->getComponent<Fading>();
  // Checked on each update, so a different name set elsewhere is soon replaced; when the names
  // already match, nothing is written.
  if (fading && fading->nextLevelName != level) fading->nextLevelName = level;
}

}  // namespace game
