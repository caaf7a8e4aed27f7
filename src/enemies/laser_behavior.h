#pragma once
// A laser emitter: after a delay drawn once per laser, switches its beam on for 3 seconds,
// then off, and counts again, for as long as the room lasts.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LaserBehavior : public engine::Component {
 public:
  static constexpr float kBeamTime = 3.0f;

  engine::Ref<engine::GameObject> beam;

  static void describe(engine::Describe<LaserBehavior>& d);
  void start() override;
  void fixedUpdate() override;

 private:
  engine::Sequence Activate();
  engine::Sequence Deactivate();

  float startTime = 0;
  float timer = 0;
  bool activated = false;
};

}  // namespace game
