#pragma once
// Watches the hero's wall and block probes: while the hero touches either, the listed
// components are off; on a stickable block the rising hero is held by taking gravity away.
#include "player/abstract_behaviour.h"

namespace game {

class StickWall : public AbstractBehaviour {
 public:
  bool onWallDetected = false;
  bool onBlockDetected = false;

  static void describe(engine::Describe<StickWall>& d) { describeStickWall(d); }
  void start() override;
  void update() override;

 protected:
  template <class T>
  static void describeStickWall(engine::Describe<T>& d) {
    AbstractBehaviour::describe(d);
    d.field("onWallDetected", &StickWall::onWallDetected);
    d.field("onBlockDetected", &StickWall::onBlockDetected);
    d.state("defaultGravityScale", &StickWall::defaultGravityScale);
    d.state("defaultDrag", &StickWall::defaultDrag);
  }
  virtual void OnStick();
  virtual void OffWall();

  float defaultGravityScale = 0;
  float defaultDrag = 0;
};

}  // namespace game
