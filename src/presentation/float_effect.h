#pragma once
// Bobs its object up and down around its starting height: 5/3 of a unit each way, a swing
// every pi/2 seconds of game time.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class FloatEffect : public engine::Component {
 public:
  static void describe(engine::Describe<FloatEffect>& d);
  void start() override;
  void update() override;

 private:
  float startY = 0.0f;
  float duration = 2.0f;
};

}  // namespace game
