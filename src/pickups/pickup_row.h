#pragma once
// One row of the pickups table: the flag a find sets on "HeroVariables" and the operation
// that sets it. The chest and station forms are built once and take their row as a parameter.
#include "hero/hero_variables.h"

namespace game {

struct PickupRow {
  bool HeroVariables::*flag;
  void (HeroVariables::*found)();
};

inline constexpr PickupRow kDoubleJumpRow{&HeroVariables::doubleJump, &HeroVariables::doubleJumpFound};
inline constexpr PickupRow kKnifeRow{&HeroVariables::knifeShoot, &HeroVariables::knifeFound};
inline constexpr PickupRow kMapRow{&HeroVariables::gameMap, &HeroVariables::mapFound};
inline constexpr PickupRow kWallSlideRow{&HeroVariables::wallSlide, &HeroVariables::wallSlideFound};
inline constexpr PickupRow kFirstExtraLifeRow{&HeroVariables::firstExtraLife, &HeroVariables::extraLifeFound};
inline constexpr PickupRow kSecondExtraLifeRow{&HeroVariables::secondExtraLife, &HeroVariables::secondExtraLifeFound};

}  // namespace game
