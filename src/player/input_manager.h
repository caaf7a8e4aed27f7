#pragma once
// Fills the hero's button table once per frame from the engine's named axes.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "player/buttons.h"
#include "player/input_state.h"

namespace game {

// One binding: an engine axis against a threshold drives one logical button.
class InputAxisState {
 public:
  std::string axisName;
  float offValue = 0;
  Buttons button = Buttons::Right;
  Condition condition = Condition::GreaterThan;

  // Computed on every read; both sides of the threshold are strict.
  bool value(const engine::Input& input) const;

  static void describe(engine::Describe<InputAxisState>& d);
};

class InputManager : public engine::Component {
 public:
  std::vector<InputAxisState> inputs;  // applied in order: the last binding of a button wins
  engine::Ref<InputState> inputState;

  static void describe(engine::Describe<InputManager>& d);
  void update() override;
};

}  // namespace game
