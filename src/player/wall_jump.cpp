/*
 * Remembers a jump press in doWallJump and spends it when the hero is on a wall, off the ground
 * and able to wall slide. jumpOff then turns the hero, sets the velocity and starts a pause by
 * raising jumpingOffWall. While that flag is up, update counts the time, and at the end it
 * switches the listed components back on.
 */
#include "player/wall_jump.h"

#include "game/known_objects.h"
#include "hero/hero_abilities.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void WallJump::describe(engine::Describe<WallJump>& d) {
  AbstractBehaviour::describe(d);
  d.field("variables", &WallJump::variables);
  d.field("jumpVelocity", &WallJump::jumpVelocity);
  d.field("jumpingOffWall", &WallJump::jumpingOffWall);
  d.field("resetDelay", &WallJump::resetDelay);
  d.state("timeElapsed", &WallJump::timeElapsed);
  d.field("mobileJump", &WallJump::mobileJump);
  d.field("doWallJump", &WallJump::doWallJump);
}

void WallJump::start() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
}

void WallJump::update() {
  const engine::Input& input = world().input();
  // A press stays requested until its release, so drifting into a wall while holding jumps.
  if (input.getButtonDown("Jump")) doWallJump = true;
  if (input.getButtonUp("Jump")) doWallJump = false;

  const auto* abilities = getComponent<HeroAbilities>();
  const bool againstWall = collisionState && collisionState->onWall && !collisionState->standing;
  if (againstWall && abilities && abilities->wallSlide && !jumpingOffWall && doWallJump) jumpOff();

  if (!jumpingOffWall) return;
  timeElapsed += deltaTime();
  mobileJump = false;  // requests made during the pause are dropped
  doWallJump = false;
  // The jump's own frame counts too: with the default 0.2 and frames of 0.06 s, three frames give
  // 0.18 and the fourth, at 0.24, ends the pause.
  if (timeElapsed > resetDelay) {
    ToggleScripts(true);
    jumpingOffWall = false;
    timeElapsed = 0;
  }
}

void WallJump::jumpOff() {
  Directions direction = Directions::Right;
  if (inputState) {
    // Turning comes before the push, so the velocity takes its sign from the new direction, away
    // from the wall the hero was facing.
    inputState->direction = inputState->direction == Directions::Right ? Directions::Left : Directions::Right;
    direction = inputState->direction;
  }
  if (body2d) body2d->setVelocity({jumpVelocity.x * directionSign(direction), jumpVelocity.y});
  ToggleScripts(false);
  jumpingOffWall = true;
  // Looked up again in case start found nothing.
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (variables)
    if (auto* state = variables->getComponent<HeroVariables>()) state->soundJump();
}

}  // namespace game
