/*
 * Compares the probes' readings with two remembered flags each frame, so that the listed
 * components switch and the hooks run only when a contact begins or ends. Gravity and drag are
 * taken from the body at start. OffWall puts those values back, so start has to run before the
 * hero can stick.
 */
#include "player/stick_wall.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void StickWall::start() {
  if (!body2d) return;
  defaultGravityScale = body2d->gravityScale();
  defaultDrag = body2d->linearDrag();
}

void StickWall::update() {
  const bool onWall = collisionState && collisionState->onWall;
  const bool onBlock = collisionState && collisionState->onBlock;
  if (onWall && !onWallDetected) {
    ToggleScripts(false);
    onWallDetected = true;
  } else if (!onWall && onWallDetected) {
    ToggleScripts(true);
    onWallDetected = false;
  }
  if (onBlock && !onBlockDetected) {
    OnStick();
    ToggleScripts(false);
    onBlockDetected = true;
  } else if (!onBlock && onBlockDetected) {
    OffWall();
    ToggleScripts(true);
    onBlockDetected = false;
  }
}

// Only a hero still rising sticks; one that meets the block falling keeps falling.
void StickWall::OnStick() {
  const auto* variables = objects::find<HeroVariables>(world(), objects::kHeroVariables);
  if (!variables || !body2d) return;
  const bool standing = collisionState && collisionState->standing;
  if (variables->wallSlide && !standing && body2d->velocity().y > 0) {
    body2d->setGravityScale(0);
    body2d->setLinearDrag(100);
  }
}

void StickWall::OffWall() {
  // An unchanged gravity scale means OnStick took nothing away, so there is no hold to undo and
  // the drag stays as it is.
  if (!body2d || body2d->gravityScale() == defaultGravityScale) return;
  body2d->setGravityScale(defaultGravityScale);
  body2d->setLinearDrag(defaultDrag);
}

}  // namespace game
