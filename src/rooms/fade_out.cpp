#include "rooms/fade_out.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void FadeOut::describe(engine::Describe<FadeOut>& d) {
  d.field("fadeCanvas", &FadeOut::fadeCanvas);
  d.state("call", &FadeOut::call);
}

void FadeOut::start() { fadeCanvas = world().find("FadeCanvas"); }

void FadeOut::update() {
  if (!fadeCanvas) {
    fadeCanvas = world().find("FadeCanvas");
    return;
  }
  if (call) return;
  call = true;
  if (auto* fading = fadeCanvas->getComponent<Fading>()) fading->FadeOut();
}

}  // namespace game
