#include "rooms/invoke.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fading.h"

namespace game {

void Invoke::describe(engine::Describe<Invoke>& d) { d.op("SwitchScene", &Invoke::SwitchScene); }

void Invoke::start() { invoke("SwitchScene", kDelay); }

// The panel is left as it is: the fade runs, seen or not, and loads when opaque.
void Invoke::SwitchScene() {
  if (auto* fading = objects::find<Fading>(world(), objects::kFadeCanvas)) fading->FadeIn();
}

}  // namespace game
