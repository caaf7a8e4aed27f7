#include "rooms/fade_in.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void FadeIn::describe(engine::Describe<FadeIn>& d) { d.field("fadeCanvas", &FadeIn::fadeCanvas); }

// One look only: a scene without the canvas simply gets no reveal.
void FadeIn::start() {
  fadeCanvas = world().find(objects::kFadeCanvas);
  if (!fadeCanvas) return;
  if (auto* fading = fadeCanvas->getComponent<Fading>()) fading->FadeOut();
}

}  // namespace game
