/*
 * Keeps the button table and the hero's measured speeds. SetButtonValue compares each new value
 * with the stored one to grow or clear the hold time, and the getters only look entries up.
 * Independently, each physics step copies the absolute speeds of the body found in awake. The
 * codec below converts the table to and from JSON.
 */
#include "player/input_state.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void InputState::SetButtonValue(Buttons key, bool value) {
  ButtonState& entry = buttonStates[key];
  if (entry.value && !value)
    entry.holdTime = 0;
  else if (entry.value && value)
    entry.holdTime += deltaTime();
  // Stored last, because the branches above need the previous value.
  entry.value = value;
}

bool InputState::GetButtonValue(Buttons key) const {
  // Uses find instead of [], so asking about a button never adds an entry.
  auto it = buttonStates.find(key);
  return it != buttonStates.end() && it->second.value;
}

float InputState::GetButtonHoldTime(Buttons key) const {
  auto it = buttonStates.find(key);
  return it == buttonStates.end() ? 0.0f : it->second.holdTime;
}

void InputState::describe(engine::Describe<InputState>& d) {
  d.field("direction", &InputState::direction);
  d.field("absVelX", &InputState::absVelX);
  d.field("absVelY", &InputState::absVelY);
  d.state("body2d", &InputState::body2d);
  d.state("buttonStates", &InputState::buttonStates);
}

void InputState::awake() { body2d = getComponent<engine::Rigidbody2D>(); }

void InputState::fixedUpdate() {
  if (!body2d) return;
  const engine::Vec2 v = body2d->velocity();
  absVelX = std::fabs(v.x);
  absVelY = std::fabs(v.y);
}

}  // namespace game

namespace engine {

void Codec<game::ButtonTable>::load(game::ButtonTable& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) wrongType("an object", j);
  // Cleared first, so buttons absent from the JSON do not survive a load.
  v.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    game::Buttons key{};
    // The key is wrapped as a JSON value because the Buttons codec reads JSON, not a plain string.
    Codec<game::Buttons>::load(key, Json(it.key()), ctx);
    Codec<game::ButtonState>::load(v[key], it.value(), ctx);
  }
}

Json Codec<game::ButtonTable>::dump(const game::ButtonTable& v) {
  Json out = Json::object();
  for (const auto& [key, state] : v) out[Codec<game::Buttons>::dump(key).get<std::string>()] = Codec<game::ButtonState>::dump(state);
  return out;
}

}  // namespace engine
