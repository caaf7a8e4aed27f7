#pragma once
// The hero's table of logical buttons (down, and for how long), its facing direction, and its
// absolute speeds at the last physics step.
#include <map>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "player/buttons.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ButtonState {
 public:
  bool value = false;
  float holdTime = 0;  // seconds

  static void describe(engine::Describe<ButtonState>& d) {
    d.field("value", &ButtonState::value);
    d.field("holdTime", &ButtonState::holdTime);
  }
};

using ButtonTable = std::map<Buttons, ButtonState>;

class InputState : public engine::Component {
 public:
  Directions direction = Directions::Right;
  float absVelX = 0;
  float absVelY = 0;

  // This frame's state of one button. The press frame keeps hold time 0; each further held
  // frame adds the frame time; a release clears it.
  void SetButtonValue(Buttons key, bool value);
  // False and 0 for a button never set.
  bool GetButtonValue(Buttons key) const;
  float GetButtonHoldTime(Buttons key) const;

  static void describe(engine::Describe<InputState>& d);
  void awake() override;
  void fixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody2D> body2d;
  ButtonTable buttonStates;  // an entry appears when a button is first set and stays
};

}  // namespace game

// The table shows in the dump as {"Right": {"value": .., "holdTime": ..}, ...}.
template <>
struct engine::Codec<game::ButtonTable> {
  static void load(game::ButtonTable& v, const Json& j, LoadContext& ctx);
  static Json dump(const game::ButtonTable& v);
};
