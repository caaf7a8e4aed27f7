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

 private:
  void ChangeAnimationState(HeroPose pose);

  engine::Ref<InputState> inputState;
  engine::Ref<Walk> walkBehavior;
  engine::Ref<engine::Animator> animator;
  engine::Ref<CollisionState> collisionState;
  engine::Ref<engine::Animator> gunAnimator;
  bool allowDust = false;  // the landing puff has been shown for this stay on the ground
};

}  // namespace game
