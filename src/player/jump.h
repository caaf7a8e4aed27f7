#pragma once
// The hero's jump: a fresh press while standing launches it straight up; with the double jump
// one more jump can be made in the air, marked by a puff of dust.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/ref.h"
#include "player/abstract_behaviour.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class World;
}  // namespace engine

namespace game {

class Jump : public AbstractBehaviour {
 public:
  static constexpr std::size_t kJumpButton = 0;
  // A press counts as fresh only this long, so holding the button does not repeat jumps.
  static constexpr float kFreshPress = 0.1f;

  engine::Ref<engine::GameObject> variables;
  float jumpSpeed = 200.0f;
  float jumpDelay = 0.1f;  // an air jump needs more than twice this since the last jump
  std::int32_t jumpCount = 2;
  const engine::Template* dustEffectPrefab = nullptr;
  bool standing = false;
  bool holdOn = false;
  engine::Ref<engine::GameObject> cutManager;
  bool dontMove = false;

  static void describe(engine::Describe<Jump>& d);
  void start() override;
  void fixedUpdate() override;

 protected:
  virtual void OnJump();

  float lastJumpTime = 0;
  std::int32_t jumpsRemaining = 0;  // set by a ground jump, spent by an air jump
};

// What every jump does, from the ability or the touch button: straight up at `speed`, keeping
// the horizontal velocity, with the jump sound of the game-state object `variables` (if any).
void launchJump(engine::Rigidbody2D* body, float speed, engine::GameObject* variables);
// The puff an air jump leaves at the hero's position.
void dropAirJumpDust(engine::World& world, const engine::Template* dust, const engine::GameObject& hero);

}  // namespace game
