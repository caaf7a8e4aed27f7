/*
 * Polls the engine axes once per frame and writes each binding's result into InputState, which
 * derives hold times from successive writes.
 */
#include "player/input_manager.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

// With `offValue` 0, an axis at 0.5 satisfies GreaterThan, one at -0.5 satisfies LessThan, and one
// at exactly 0 satisfies neither.
bool InputAxisState::value(const engine::Input& input) const {
  const float a = input.getAxis(axisName);
  switch (condition) {
    case Condition::LessThan: return a < offValue;
    case Condition::GreaterThan: return a > offValue;
  }
  return false;
}

void InputAxisState::describe(engine::Describe<InputAxisState>& d) {
  d.field("axisName", &InputAxisState::axisName);
  d.field("offValue", &InputAxisState::offValue);
  d.field("button", &InputAxisState::button);
  d.field("condition", &InputAxisState::condition);
}

void InputManager::describe(engine::Describe<InputManager>& d) {
  d.field("inputs", &InputManager::inputs);
  d.field("inputState", &InputManager::inputState);
}

void InputManager::update() {
  if (!inputState) return;
  const engine::Input& input = world().input();
  for (const auto& binding : inputs) inputState->SetButtonValue(binding.button, binding.value(input));
}

}  // namespace game
