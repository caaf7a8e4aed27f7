#pragma once
// Shows its object's canvas group only where touch is the way of playing (the input's
// touchControlsShown): hidden, its buttons take no presses. It owns that group's alpha.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

class TouchOnly : public Component {
 public:
  static void describe(Describe<TouchOnly>& d);
  void awake() override;
  void update() override;

 private:
  void apply();
};

}  // namespace engine
