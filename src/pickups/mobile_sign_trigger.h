#pragma once
// Touch play: a tap (or click) anywhere on the screen reads the sign on `sign`.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MobileSignTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sign;

  static void describe(engine::Describe<MobileSignTrigger>& d);
  void update() override;
};

}  // namespace game
