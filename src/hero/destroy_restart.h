#pragma once
// A flag content may place in a scene; no behaviour reads or writes it.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class DestroyRestart : public engine::Component {
 public:
  bool savedGame = false;

  static void describe(engine::Describe<DestroyRestart>& d);
};

}  // namespace game
