#pragma once
// The on-screen info bar with its three bars: a new ability, an extra life and a saved game.
// Each call shows one bar for three seconds; earlier hides keep their own time.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class Disappear : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3.0f;

  engine::Ref<engine::GameObject> infobar;
  engine::Ref<engine::GameObject> medkitbar;
  engine::Ref<engine::GameObject> savebar;

  static void describe(engine::Describe<Disappear>& d);

  void show();
  void showMedkit();
  void saveGame();

 private:
  // Reads the field when it wakes, so a bar swapped meanwhile is the one hidden.
  engine::Sequence hideAfterShowing(const engine::Ref<engine::GameObject>& bar);
};

}  // namespace game
