#pragma once
// On a moving platform's solid collider: the hero standing on it rides along with `elevator`,
// and whatever steps off is let go.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DetachBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> elevator;

  static void describe(engine::Describe<DetachBehavior>& d);
  void onCollisionStay(const engine::Collision2D& collision) override;
  void onCollisionExit(const engine::Collision2D& collision) override;
};

}  // namespace game
