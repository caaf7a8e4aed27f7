/*
 * Chooses the hero's animation each frame from components cached in awake. The ground probe, the
 * speeds and the wall contact select one AnimState value, which goes to both the hero's and the
 * gun's animators. Playback speed and the run and hurt poses then go to the hero's animator alone.
 * The same pass drops the landing dust, with `allowDust` telling a new landing from continued
 * standing.
 */
#include "player/player_manager.h"

#include "hero/hero_abilities.h"
#include "hero/player_explode.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/animator.h"
#include "player/collision_state.h"
#include "player/input_state.h"
#include "player/walk.h"

namespace game {

namespace {
constexpr const char* kParameter = "AnimState";
constexpr float kDustHeight = 3;  // the landing puff sits this far above the hero's position
}  // namespace

void PlayerManager::describe(engine::Describe<PlayerManager>& d) {
  d.state("inputState", &PlayerManager::inputState);
  d.state("walkBehavior", &PlayerManager::walkBehavior);
  d.state("animator", &PlayerManager::animator);
  d.state("collisionState", &PlayerManager::collisionState);
  d.field("Gun", &PlayerManager::Gun);
  d.state("gunAnimator", &PlayerManager::gunAnimator);
  d.field("dustPrefab", &PlayerManager::dustPrefab);
  d.state("allowDust", &PlayerManager::allowDust);
  d.op("throwShown", &PlayerManager::throwShown);
}

// The gun's animator is taken only here, so `Gun` has to be set before this runs.
void PlayerManager::awake() {
  inputState = getComponent<InputState>();
  walkBehavior = getComponent<Walk>();
  animator = getComponent<engine::Animator>();
  collisionState = getComponent<CollisionState>();
  if (Gun) gunAnimator = Gun->getComponent<engine::Animator>();
}

void PlayerManager::update() {
  const auto* abilities = getComponent<HeroAbilities>();
  const bool wallSlide = abilities && abilities->wallSlide;
  const bool standing = collisionState && collisionState->standing;
  // A later rule overrides an earlier one; airborne and still, the last value stays.
  if (standing) {
    ChangeAnimationState(HeroPose::Standing);
    // `allowDust` starts false, so a hero who begins on the ground leaves a puff on the first
    // frame.
    if (!allowDust) {
      allowDust = true;
      const engine::Vec3 hero = gameObject().position();
      if (dustPrefab) world().instantiate(*dustPrefab, {hero.x, hero.y + kDustHeight, 0});
    }
  } else {
    allowDust = false;
  }
  if (inputState && inputState->absVelX > 0) ChangeAnimationState(HeroPose::Moving);
  // On the ground, speeds of 60 across and 0 up give Standing, then Moving. Any vertical speed
  // turns that into Airborne, even while standing.
  if (inputState && inputState->absVelY > 0) ChangeAnimationState(HeroPose::Airborne);
  // Tested last, so that a hero sliding down a wall shows OnBlock instead of Airborne.
  if (wallSlide && !standing && collisionState && collisionState->onBlock) ChangeAnimationState(HeroPose::OnBlock);
  // The 1.0 restores normal playback once the run ends.
  if (animator) animator->speed = walkBehavior && walkBehavior->running ? walkBehavior->runMultiplier : 1.0f;
  showOwnPoses();
}

void PlayerManager::showOwnPoses() {
  if (!animator) return;
  animator->setInteger(kRunning, walkBehavior && walkBehavior->running ? 1 : 0);
  const auto* explode = getComponent<PlayerExplode>();
  const float sinceHurt = explode ? explode->timeSinceHurt() : -1.0f;
  // Without PlayerExplode the time is -1, which the lower bound rejects. A hurt 0.1 s ago shows
  // the pose; one 0.5 s ago does not.
  const bool hurt = sinceHurt >= 0 && sinceHurt < kHurtPose;
  animator->setInteger(kHurt, hurt ? 1 : 0);
}

void PlayerManager::throwShown() {
  if (animator) animator->setInteger(kThrowing, 0);
}

void PlayerManager::ChangeAnimationState(HeroPose pose) {
  const int value = static_cast<int>(pose);
  if (animator) animator->setInteger(kParameter, value);
  if (gunAnimator) gunAnimator->setInteger(kParameter, value);
}

}  // namespace game
