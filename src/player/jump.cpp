/*
 * Refreshes the standing, double-jump and cutscene state each physics step, then turns a fresh
 * press into a ground jump or an air jump. Both go through OnJump, which records the time and
 * calls the shared launchJump. `jumpsRemaining` carries the air-jump allowance from the ground
 * jump to later steps.
 */
#include "player/jump.h"

#include "game/known_objects.h"
#include "hero/hero_abilities.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/hold_hero.h"

namespace game {

void Jump::describe(engine::Describe<Jump>& d) {
  AbstractBehaviour::describe(d);
  d.field("variables", &Jump::variables);
  d.field("jumpSpeed", &Jump::jumpSpeed);
  d.field("jumpDelay", &Jump::jumpDelay);
  d.field("jumpCount", &Jump::jumpCount);
  d.field("dustEffectPrefab", &Jump::dustEffectPrefab);
  d.field("standing", &Jump::standing);
  d.state("lastJumpTime", &Jump::lastJumpTime);
  d.state("jumpsRemaining", &Jump::jumpsRemaining);
  d.field("holdOn", &Jump::holdOn);
  d.field("cutManager", &Jump::cutManager);
  d.field("dontMove", &Jump::dontMove);
}

void Jump::start() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
}

void Jump::fixedUpdate() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  standing = collisionState && collisionState->standing;
  const auto* abilities = getComponent<HeroAbilities>();
  jumpCount = abilities && abilities->doubleJump ? 2 : 1;
  const bool pressed = buttonDown(kJumpButton);
  const float held = buttonHoldTime(kJumpButton);
  if (!objects::lookedUpNow(cutManager, world(), objects::kCutManager)) dontMove = cutsceneHoldsHero(*cutManager);

  // Several steps can see the same fresh press. With the default `jumpDelay` of 0.1, an air jump
  // needs more than 0.2 s since the last jump, while a press is fresh for less than 0.1 s, so one
  // press cannot give both.
  if (!pressed || held >= kFreshPress) return;
  if (standing && !holdOn && !dontMove) {
    jumpsRemaining = jumpCount - 1;
    OnJump();
  } else if (time() - lastJumpTime > 2 * jumpDelay && jumpsRemaining > 0) {
    OnJump();
    --jumpsRemaining;
    dropAirJumpDust(world(), dustEffectPrefab, gameObject());
  }
}

void Jump::OnJump() {
  lastJumpTime = time();
  launchJump(body2d.get(), jumpSpeed, variables.get());
}

void launchJump(engine::Rigidbody2D* body, float speed, engine::GameObject* variables) {
  // The vertical speed is replaced, not added to: a fall at -150 becomes a rise at 200 with the
  // default `jumpSpeed`.
  if (body) body->setVelocity({body->velocity().x, speed});
  if (auto* state = componentOf<HeroVariables>(variables)) state->soundJump();
}

void dropAirJumpDust(engine::World& world, const engine::Template* dust, const engine::GameObject& hero) {
  if (dust) world.instantiate(*dust, hero.position());
}

}  // namespace game
