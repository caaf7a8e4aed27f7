#include "rooms/invoke.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void Invoke::describe(engine::Describe<Invoke>& d) { d.op("SwitchScene", &Invoke::SwitchScene); }

void Invoke::start() { invoke("SwitchScene", kDelay); }

// The panel is left as it is: the fade runs, seen or not, and loads when opaque.
void Invoke::SwitchScene() {
  auto* canvas = world().find("FadeCanvas");
  if (auto* fading = canvas ? canvas->getComponent<Fading>() : nullptr) fading->FadeIn();
}

}  // namespace game
