#pragma once
// Once the wall slide is found, a jump press against a wall throws the hero off it, away and
// up, and keeps the listed components off for a short pause.
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "player/abstract_behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class WallJump : public AbstractBehaviour {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Vec2 jumpVelocity{50, 200};
  bool jumpingOffWall = false;
  float resetDelay = 0.2f;
  bool mobileJump = false;
  bool doWallJump = false;

  static void describe(engine::Describe<WallJump>& d);
  void start() override;
  void update() override;

 private:
  void jumpOff();

  float timeElapsed = 0;  // into the pause
};

}  // namespace game
