/*
 * Recomputes the hero's horizontal velocity in each physics step from the keys, the touch flags
 * and the run ability. The keys only ask for movement, while the shared input state supplies the
 * sign. A cutscene, the map or holdOn ends the step before the velocity is written.
 */
#include "player/walk.h"

#include "game/known_objects.h"
#include "hero/hero_abilities.h"
#include "pickups/map_script_behavior.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/hold_hero.h"

namespace game {

void Walk::describe(engine::Describe<Walk>& d) {
  AbstractBehaviour::describe(d);
  d.field("speed", &Walk::speed);
  d.field("runMultiplier", &Walk::runMultiplier);
  d.field("running", &Walk::running);
  d.field("mobileLeft", &Walk::mobileLeft);
  d.field("mobileRight", &Walk::mobileRight);
  d.field("mapGui", &Walk::mapGui);
  d.field("mapActive", &Walk::mapActive);
  d.field("cutManager", &Walk::cutManager);
  d.field("holdOn", &Walk::holdOn);
}

void Walk::start() { mapGui = world().find(objects::kMapGui); }

void Walk::fixedUpdate() {
  // When lookedUpNow reports true, mapActive keeps its earlier value for this step.
  if (!objects::lookedUpNow(mapGui, world(), objects::kMapGui)) mapActive = mapScreenActive(*mapGui);
  objects::findIfEmpty(cutManager, world(), objects::kCutManager);

  const auto* abilities = getComponent<HeroAbilities>();
  const bool canRun = abilities && abilities->run;
  running = false;
  const bool runButton = buttonDown(kRunButton);

  const engine::Input& input = world().input();
  const bool asked = input.getKey("right") || mobileRight || input.getKey("left") || mobileLeft;

  // Without a request this zero reaches the body, so letting go stops the hero at once.
  float v = 0;
  if (asked) {
    v = speed;
    if (runButton && canRun && runMultiplier > 0) {
      running = true;
      // With the defaults a run moves at 60 * 2 = 120.
      v = speed * runMultiplier;
    }
    const bool cutscene = cutManager && cutsceneHoldsHero(*cutManager);
    if (cutscene || mapActive || holdOn) return;  // the hero keeps its velocity
    v *= inputState ? directionSign(inputState->direction) : 1.0f;
  }
  // The vertical part is passed through, so jumps and falls go on undisturbed.
  if (body2d) body2d->setVelocity({v, body2d->velocity().y});
}

}  // namespace game
