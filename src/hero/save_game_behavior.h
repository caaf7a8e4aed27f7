#pragma once
// The room's save terminal "SaveTerminal": standing in its area and pressing Up saves the
// game, refills the lives and runs the one-second save show (beam up, hero held, touch
// buttons hidden), then the save bar.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class SaveGameBehavior : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;

  bool towardSign = false;
  engine::Ref<engine::GameObject> Arrow;
  bool mobileInput = false;
  engine::Ref<engine::GameObject> saveButton;
  engine::Ref<engine::GameObject> saveBeam;
  std::string sceneName;
  engine::Ref<engine::GameObject> deployPosition;  // not read; rooms still set it
  engine::Ref<engine::GameObject> player;
  bool hideInterface = false;
  bool cantShoot = false;
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> info;

  static void describe(engine::Describe<SaveGameBehavior>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  engine::Sequence gameSaved();
  engine::GameObject* hero();
};

// The hero stands at the terminal of the object (the room's "SaveTerminal"): no throwing, no map.
bool saveTerminalBlocksShooting(const engine::GameObject& terminal);

}  // namespace game
