#pragma once
// The falling rock: it bursts on the hero or on solid ground, taking its whole trap with it.
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class RockBlock : public engine::Component {
 public:
  const engine::Template* explosion = nullptr;

  static void describe(engine::Describe<RockBlock>& d);
  void onCollisionEnter(const engine::Collision2D& collision) override;
};

}  // namespace game
