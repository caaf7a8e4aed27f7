#pragma once
// The restart interface on "RestartGUI": after the hero's death it shows its two buttons,
// restart from the last save and quit to the title; the key "r" restarts as well.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RestartGame : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttons;  // inactive until death

  static void describe(engine::Describe<RestartGame>& d);
  void update() override;

  void showButtons();
  void restartGame();
  void quitToMain();
};

}  // namespace game
