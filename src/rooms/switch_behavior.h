#pragma once
// A switch terminal (the object "SwitchTerminal"), worked by standing at it and pressing Up.
// What it does depends on its room: the door terminal of "scene_15", the elevator terminals,
// the first trigger of "scene_54" and the watching terminal of "scene_58".
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

class SwitchBehavior : public engine::Component {
 public:
  static constexpr float kEyeDelay = 3.0f;   // from entry to the eye opening
  static constexpr float kWarpDelay = 3.0f;  // from the eye opening to the warp

  bool towardSign = false;
  engine::Ref<engine::GameObject> Arrow;
  bool mobileInput = false;
  engine::Ref<engine::GameObject> switchButton;
  bool hideInterface = false;  // kept for the content; unused
  bool cantShoot = false;
  engine::Ref<engine::GameObject> variables;
  std::string warpScene;
  engine::Ref<engine::GameObject> info;

  static void describe(engine::Describe<SwitchBehavior>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

  // The touch button of the "scene_54" terminal: raises the first trigger.
  void openWall();

 private:
  void arm();
  void disarm();
  void showPrompt(bool shown);
  HeroVariables* hero() const;
  engine::Sequence openEye();
  engine::Sequence warpToAnotherPlace();
};

}  // namespace game
