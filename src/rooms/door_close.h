#pragma once
// The arena doors (the object "Doors"): shown when the hero walks into a boss arena.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DoorClose : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> doorArray;

  static void describe(engine::Describe<DoorClose>& d);
  void DoorReveal();
};

}  // namespace game
