#include "enemies/fake_explosion.h"

#include <cstddef>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

void FakeExplosion::describe(engine::Describe<FakeExplosion>& d) {
  d.field("position", &FakeExplosion::position);
  d.op("FindNewPos", &FakeExplosion::FindNewPos);
}

// The same point may come twice in a row; with no points (or a point gone) it stays put.
void FakeExplosion::FindNewPos() {
  if (position.empty()) return;
  const auto pick = static_cast<std::size_t>(world().random().range(0, static_cast<int>(position.size())));
  if (const engine::GameObject* point = position[pick].get()) {
    const engine::Vec3 at = point->position();
    gameObject().setPosition({at.x, at.y, 0});
  }
}

}  // namespace game
