#pragma once
// The base of the hero's abilities: their logical buttons by position, the hero's input table,
// rigid body and probes, and a list of components they switch on and off.
#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"
#include "player/buttons.h"
#include "player/collision_state.h"
#include "player/input_state.h"

namespace game {

class AbstractBehaviour : public engine::Component {
 public:
  std::vector<Buttons> inputButtons;  // what each position means is up to the ability
  std::vector<engine::Ref<engine::Component>> disableScripts;

  // The base's fields, which every ability lists first.
  template <class T>
  static void describe(engine::Describe<T>& d) {
    d.field("inputButtons", &AbstractBehaviour::inputButtons);
    d.field("disableScripts", &AbstractBehaviour::disableScripts);
    d.state("inputState", &AbstractBehaviour::inputState);
    d.state("body2d", &AbstractBehaviour::body2d);
    d.state("collisionState", &AbstractBehaviour::collisionState);
  }

  void awake() override;

 protected:
  AbstractBehaviour() = default;
  virtual void ToggleScripts(bool value);

  // The button at `position` of inputButtons is down; a position the content left out reads up.
  bool buttonDown(std::size_t position) const;
  float buttonHoldTime(std::size_t position) const;

  engine::Ref<InputState> inputState;
  engine::Ref<engine::Rigidbody2D> body2d;
  engine::Ref<CollisionState> collisionState;
};

}  // namespace game
