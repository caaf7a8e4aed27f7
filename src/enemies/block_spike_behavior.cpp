#include "enemies/block_spike_behavior.h"

#include "platform/core/object.h"

namespace game {

void BlockSpikeBehavior::describe(engine::Describe<BlockSpikeBehavior>& d) {
  d.field("patrolArray", &BlockSpikeBehavior::patrolArray);
  d.state("current", &BlockSpikeBehavior::current);
  d.state("initSpeed", &BlockSpikeBehavior::initSpeed);
}

// The point counts as reached in all three coordinates, but the block moves only in the plane:
// a point at another depth is never reached, so the block stays on it.
void BlockSpikeBehavior::fixedUpdate() {
  if (patrolArray.empty()) return;
  const engine::GameObject* point = patrolArray[static_cast<std::size_t>(current)].get();
  if (!point) return;
  engine::GameObject& block = gameObject();
  const engine::Vec3 here = block.position();
  const engine::Vec3 target = point->position();
  if (!engine::samePosition(here, target)) {
    block.setPosition(engine::stepToward(here, {target.x, target.y, here.z}, static_cast<float>(initSpeed) * deltaTime()));
  } else {
    current = (current + 1) % static_cast<std::int32_t>(patrolArray.size());
  }
}

}  // namespace game
