#pragma once
// Swaps this door object for its closed version; content events call it.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DoorChanger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> closedDoor;

  static void describe(engine::Describe<DoorChanger>& d);
  void DeployAndDestroy();
};

}  // namespace game
