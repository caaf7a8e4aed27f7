#pragma once
// The scorpion's lives: knife hits take them, the last one blows it up.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class ScorpionDeathBehavior : public engine::Component {
 public:
  std::int32_t lives = 1;
  const engine::Template* Explosion = nullptr;

  static void describe(engine::Describe<ScorpionDeathBehavior>& d);
  void onCollisionEnter(const engine::Collision2D& collision) override;

  void Hit();
};

}  // namespace game
