#pragma once
// The on-screen buttons of "MobileGUI": left, right, jump, fire and map. Their handlers move,
// turn, jump and throw the hero (through Walk, FaceDirection and WallJump, and through touch
// copies of the jump and throw rules), and every physics step the buttons show and hide with
// cutscenes, boss fights, terminals, the map and the abilities found.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MobileInput : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> variables;
  float speed = 60.0f;  // kept for the content; walking speed is Walk's
  engine::Ref<engine::GameObject> mapGui;
  bool mapActive = false;
  bool faceRight = false;
  bool faceLeft = false;
  bool mobileJump = false;  // kept for the content; unused
  bool playerStanding = true;
  float jumpSpeed = 200.0f;
  float jumpDelay = 0.1f;  // kept for the content; touch jumps are not spaced
  std::int32_t jumpCount = 1;
  const engine::Template* dustEffectPrefab = nullptr;
  float lastJumpTime = 0;
  std::int32_t jumpsRemaining = 0;
  bool doubleJump = false;
  bool canShoot = false;
  const engine::Template* projectilePrefab = nullptr;
  engine::Ref<engine::GameObject> buttonFire;
  bool foundMap = false;
  engine::Ref<engine::GameObject> buttonMap;
  engine::Ref<engine::GameObject> buttonLeft;
  engine::Ref<engine::GameObject> buttonRight;
  engine::Ref<engine::GameObject> buttonJump;
  engine::Ref<engine::GameObject> cutsceneManager;
  bool state = false;  // the movement buttons are shown
  bool isJumping = false;  // kept for the content; unused

  static void describe(engine::Describe<MobileInput>& d);
  void start() override;
  void fixedUpdate() override;

  // Button handlers, bound by the content to presses and releases.
  void moveLeft();
  void moveLeftRelease();
  void moveRight();
  void moveRightRelease();
  void Jump();
  void OnJump();
  void Shoot();
  void showMap();

 private:
  void showButtons(bool hiddenByGame);
  void jumpUp();
  bool mapButtonShown() const;

  float shootDelay = 0.3f;
  float timeElapsed = 0;  // since the last touch throw
};

}  // namespace game
