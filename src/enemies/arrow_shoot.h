#pragma once
// A dragon head in the wall: every 3 seconds a muzzle flash and an arrow appear beside it, on
// the side its object name gives ("DragonLeft" or "DragonRight").
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class ArrowShoot : public engine::Component {
 public:
  static constexpr float kShotInterval = 3.0f;
  static constexpr float kMuzzleOffset = 16.0f;

  const engine::Template* arrow = nullptr;
  const engine::Template* explosion = nullptr;

  static void describe(engine::Describe<ArrowShoot>& d);
  void start() override;

 private:
  engine::Sequence launchProjectile();
};

}  // namespace game
