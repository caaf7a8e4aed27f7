#pragma once
// A readable sign: an arrow prompts while the hero stands at it; Up (or a tap, through
// MobileSignTrigger) shows its message for `hideDelay` seconds with the sign sound, and
// walking away hides it.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Collider2D;
}

namespace game {

class SignScript : public engine::Component {
 public:
  bool towardSign = false;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> Sign;
  float hideDelay = 4.0f;

  static void describe(engine::Describe<SignScript>& d);
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

  // Shows the message when the hero stands at the sign.
  void touchSigh();

 private:
  float timeElapsed = 0.0f;

  void showMessage();
};

}  // namespace game
