#pragma once
// A spike block travelling around a loop of points, pausing one physics step on each.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BlockSpikeBehavior : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> patrolArray;

  static void describe(engine::Describe<BlockSpikeBehavior>& d);
  void fixedUpdate() override;

 private:
  std::int32_t current = 0;  // the point it heads for
  std::int32_t initSpeed = 50;
};

}  // namespace game
