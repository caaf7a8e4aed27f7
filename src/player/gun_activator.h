#pragma once
// Shows the hero's gun arm only once the knife has been found.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GunActivator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gun;
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<GunActivator>& d);
  void start() override;
  void update() override;
};

}  // namespace game
