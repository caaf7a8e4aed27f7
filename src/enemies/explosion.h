#pragma once
// A plain explosion picture: goes when its animation reaches the frame that calls OnExplode.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class Explosion : public engine::Component {
 public:
  static void describe(engine::Describe<Explosion>& d);

  void OnExplode();
};

}  // namespace game
