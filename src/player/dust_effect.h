#pragma once
// Marks a dust puff. A puff goes as a whole: components here leave only with their object, and
// the puff's animation removes the object when it has played (see the Dust template).
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class DustEffect : public engine::Component {
 public:
  static void describe(engine::Describe<DustEffect>& d);
};

}  // namespace game
