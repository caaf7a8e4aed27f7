/*
 * Finds the hero's components once, in awake(), and answers button queries by position for the
 * abilities built on it.
 */
#include "player/abstract_behaviour.h"

#include "platform/core/object.h"

namespace game {

void AbstractBehaviour::awake() {
  inputState = getComponent<InputState>();
  body2d = getComponent<engine::Rigidbody2D>();
  collisionState = getComponent<CollisionState>();
}

// Sets the state and does not flip it: false disables the listed components.
void AbstractBehaviour::ToggleScripts(bool value) {
  for (auto& script : disableScripts)
    if (script) script->setEnabled(value);
}

// The size test guards the index: with two buttons, position 2 reads as up.
bool AbstractBehaviour::buttonDown(std::size_t position) const {
  return inputState && position < inputButtons.size() && inputState->GetButtonValue(inputButtons[position]);
}

float AbstractBehaviour::buttonHoldTime(std::size_t position) const {
  return inputState && position < inputButtons.size() ? inputState->GetButtonHoldTime(inputButtons[position]) : 0.0f;
}

}  // namespace game
