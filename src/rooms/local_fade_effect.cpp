/*
 * Applies the shared fade steps to one room's panel. The darkening passes no callback, so nothing
 * here follows when the panel turns opaque.
 */
#include "rooms/local_fade_effect.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/fade_steps.h"

namespace game {

void LocalFadeEffect::describe(engine::Describe<LocalFadeEffect>& d) {
  d.field("panel", &LocalFadeEffect::panel);
  d.op("SimpleFadeIn", &LocalFadeEffect::SimpleFadeIn);
  d.op("FadeOut", &LocalFadeEffect::FadeOut);
}

void LocalFadeEffect::start() {
  if (panel) panel->setActive(true);
  FadeOut();
}

void LocalFadeEffect::SimpleFadeIn() { startSequence(darkenPanel(panel)); }

void LocalFadeEffect::FadeOut() { startSequence(revealPanel(panel)); }

void darkenLocalFade(engine::World& world) {
  auto* fade = objects::find<LocalFadeEffect>(world, objects::kLocalFadeCanvas);
  if (!fade) return;
  // revealPanel() leaves a cleared panel inactive, so it must be switched on again or the
  // darkening would run unseen.
  if (fade->panel) fade->panel->setActive(true);
  fade->SimpleFadeIn();
}

}  // namespace game
