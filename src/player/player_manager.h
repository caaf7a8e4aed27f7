#pragma once
// Picks the hero's animation every frame from the probes and the hero's speeds, shows the same
// value on the gun arm, plays faster while running and drops a dust puff on each landing.
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class CollisionState;
class InputState;
class Walk;

// The values of the animators' "AnimState" on the hero and its gun.
enum class HeroPose { Standing = 0, Moving = 1, Airborne = 2, OnBlock = 3 };

class PlayerManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Gun;
  const engine::Template* dustPrefab = nullptr;

  static void describe(engine::Describe<PlayerManager>& d);
  void awake() override;
  void update() override;
  // The throw clip's last frame: the hero's throw pose has been shown.
  void throwShown();

  // Poses of the hero's own art beside "AnimState" (the gun has none): a run, a throw, a hurt.
  static constexpr const char* kRunning = "Running";
  static constexpr const char* kThrowing = "Throw";
  static constexpr const char* kHurt = "Hurt";
  static constexpr float kHurtPose = 0.4f;  // seconds the hurt pose shows after a lost life

 private:
  void ChangeAnimationState(HeroPose pose);
  void showOwnPoses();

  engine::Ref<InputState> inputState;
  engine::Ref<Walk> walkBehavior;
  engine::Ref<engine::Animator> animator;
  engine::Ref<CollisionState> collisionState;
  engine::Ref<engine::Animator> gunAnimator;
  bool allowDust = false;  // the landing puff has been shown for this stay on the ground
};

}  // namespace game
