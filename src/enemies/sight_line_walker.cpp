#include "enemies/sight_line_walker.h"

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace game {

bool walkSightLine(engine::GameObject& walker, const SightLineWalk& walk, bool last) {
  bool hit = last;
  if (walk.sightStart && walk.sightEnd) {
    engine::World& world = walker.world();
    const engine::LayerMask solid = world.settings().layerMask({"Solid"});
    hit = static_cast<bool>(
        world.physics().lineCast(walk.sightStart->position().xy(), walk.sightEnd->position().xy(), solid));
    if (hit == walk.needsCollision) {
      // Any scale but exactly 1 turns to 1.
      walker.setLocalScale({walker.localScale().x == 1.0f ? -1.0f : 1.0f, 1, 1});
    }
  }
  if (walk.player && walk.body) walk.body->setVelocity({walker.localScale().x * walk.speed, 0});
  return hit;
}

}  // namespace game
