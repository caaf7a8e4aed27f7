#pragma once
// Swaps this door object for its closed version; content events call it.
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ref.h"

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
