#pragma once
// Once the wall slide is found, the hero slides down a wall it touches at a slow constant
// speed, leaving puffs of dust; on a stickable block it stops instead of sticking.
#include "platform/content/assets.h"
#include "player/stick_wall.h"

namespace game {

class WallSlide : public StickWall {
 public:
  float slideVelocity = -20.0f;
  float slideMultiplier = 5.0f;
  const engine::Template* dustPrefab = nullptr;
  float dustSpawnDelay = 0.5f;

  static void describe(engine::Describe<WallSlide>& d);
  void update() override;

 protected:
  void OnStick() override;
  void OffWall() override;

 private:
  float timeElapsed = 0;  // since the last puff
};

}  // namespace game
