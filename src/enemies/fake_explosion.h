#pragma once
// A looping explosion that jumps to a random one of its points whenever its animation calls
// FindNewPos.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FakeExplosion : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> position;

  static void describe(engine::Describe<FakeExplosion>& d);

  void FindNewPos();
};

}  // namespace game
