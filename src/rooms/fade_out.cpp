/*
 * Retries the canvas lookup in update() until it succeeds, then asks its Fading component for a
 * single FadeOut().
 */
#include "rooms/fade_out.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void FadeOut::describe(engine::Describe<FadeOut>& d) {
  d.field("fadeCanvas", &FadeOut::fadeCanvas);
  d.state("call", &FadeOut::call);
}

void FadeOut::start() { fadeCanvas = world().find(objects::kFadeCanvas); }

void FadeOut::update() {
  if (objects::lookedUpNow(fadeCanvas, world(), objects::kFadeCanvas)) return;
  if (call) return;
  // Set before the component check, so a canvas without Fading is not tried again.
  call = true;
  if (auto* fading = fadeCanvas->getComponent<Fading>()) fading->FadeOut();
}

}  // namespace game
