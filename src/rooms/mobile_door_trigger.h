#pragma once
// Kept for the rooms that carry it: names a door and does nothing with it.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MobileDoorTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> door;

  static void describe(engine::Describe<MobileDoorTrigger>& d);
};

}  // namespace game
