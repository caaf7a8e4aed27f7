#pragma once
// A one-way cloud: its child "Solid" is there only while the hero is well above the cloud, so
// the hero jumps up through it from below and lands on it from above.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CloudPlatform : public engine::Component {
 public:
  static constexpr float kSolidAbove = 16;  // the hero higher than this turns the cloud solid
  static constexpr float kOpenBelow = 4;    // the hero lower than this opens it again

  engine::Ref<engine::GameObject> Player;

  static void describe(engine::Describe<CloudPlatform>& d);
  void start() override;
  void update() override;
};

}  // namespace game
