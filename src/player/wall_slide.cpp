#include "player/wall_slide.h"

#include "hero/hero_abilities.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/wall_jump.h"

namespace game {

void WallSlide::describe(engine::Describe<WallSlide>& d) {
  describeStickWall(d);
  d.field("slideVelocity", &WallSlide::slideVelocity);
  d.field("slideMultiplier", &WallSlide::slideMultiplier);
  d.field("dustPrefub", &WallSlide::dustPrefab);
  d.field("dustSpawnDelay", &WallSlide::dustSpawnDelay);
  d.state("timeElapsed", &WallSlide::timeElapsed);
}

void WallSlide::update() {
  StickWall::update();
  const auto* abilities = getComponent<HeroAbilities>();
  const bool standing = collisionState && collisionState->standing;
  if (!onWallDetected || !abilities || !abilities->wallSlide || standing) return;
  // The wall probe runs in physics steps, and a frame without one still reports the wall just
  // jumped off: sliding then would undo the push-off.
  if (const auto* jump = getComponent<WallJump>(); jump && jump->jumpingOffWall) return;
  if (body2d) body2d->setVelocity({body2d->velocity().x, slideVelocity});
  if (timeElapsed > dustSpawnDelay) {
    engine::GameObject& hero = gameObject();
    if (dustPrefab)
      if (auto* dust = world().instantiate(*dustPrefab, hero.position() + engine::Vec3{0, 3, 0}))
        dust->setLocalScale(hero.localScale());  // the puff faces the way the hero does
    timeElapsed = 0;
  }
  timeElapsed += deltaTime();
}

// The base switches the listed components off right after, so they end up off.
void WallSlide::OnStick() {
  if (body2d) body2d->setVelocity({0, 0});
  ToggleScripts(true);
}

// The base switches the listed components on right after, so they end up on.
void WallSlide::OffWall() {
  timeElapsed = 0;
  ToggleScripts(false);
}

}  // namespace game
