#pragma once
// The room camera: follows the hero with a vertical dead zone, aims at whole units and moves
// at a limited speed; it jumps straight onto the hero when a room starts.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  static constexpr float kSpeed = 100.0f;       // units per second
  static constexpr float kDeadZone = 40.0f;     // vertical slack either side of the centre
  static constexpr float kStartLift = 32.0f;    // the view opens this far above the hero
  static constexpr float kFollowDepth = -10.0f;
  static constexpr engine::Color kDeadZoneColor{0.3f, 0.75f, 1, 1};  // in the debug overlay

  engine::Ref<engine::GameObject> target;

  static void describe(engine::Describe<CameraFollow>& d);
  void start() override;
  void lateUpdate() override;

 private:
  void moveToward(engine::Vec3 goal);

  engine::Ref<engine::GameObject> _t;
  std::string lastSceneName;
  std::string currentSceneName;
  bool reposition = false;
};

}  // namespace game
