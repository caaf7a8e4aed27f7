#pragma once
// The touch interface's terminal buttons: the save button (the keyboard's save at the
// terminal, with the same one-second show) and the switch button that opens the room's door.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class MobileSaving : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;

  std::string sceneName;
  engine::Ref<engine::GameObject> variables;  // not read; rooms still set it
  engine::Ref<engine::GameObject> saveBtn;
  engine::Ref<engine::GameObject> switchBtn;
  engine::Ref<engine::GameObject> saveBeam;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> info;

  static void describe(engine::Describe<MobileSaving>& d);

  void saveGame();
  void switchPressed();

 private:
  engine::Sequence gameSaved();
  engine::GameObject* hero();
};

}  // namespace game
