/*
 * Recomputes the height each frame from the remembered start, so errors do not add up.
 */
#include "presentation/float_effect.h"

#include <cmath>

#include "platform/core/object.h"

namespace game {

void FloatEffect::describe(engine::Describe<FloatEffect>& d) {
  d.state("startY", &FloatEffect::startY);
  d.state("duration", &FloatEffect::duration);
}

void FloatEffect::start() { startY = gameObject().position().y; }

void FloatEffect::update() {
  const float x = gameObject().position().x;
  // At time 0 the cosine is 1, so the object begins at the top of its swing.
  gameObject().setPosition({x, startY + std::cos(time() * duration * 2) / 0.6f, 0});
}

}  // namespace game
