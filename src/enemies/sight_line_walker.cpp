#include "enemies/sight_line_walker.h"

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace game {

bool sightLineMeetsSolid(engine::World& world, const engine::GameObject& from, const engine::GameObject& to) {
  const engine::LayerMask solid = world.settings().layerMask({"Solid"});
  return static_cast<bool>(world.physics().lineCast(from.position().xy(), to.position().xy(), solid));
}

bool pointInSolid(engine::World& world, const engine::GameObject& point) {
  return sightLineMeetsSolid(world, point, point);
}

void turnAround(engine::GameObject& walker) {
  walker.setLocalScale({walker.localScale().x == 1.0f ? -1.0f : 1.0f, 1, 1});
}

bool walkSightLine(engine::GameObject& walker, const SightLineWalk& walk, bool last) {
  bool hit = last;
  if (walk.sightStart && walk.sightEnd) {
    hit = sightLineMeetsSolid(walker.world(), *walk.sightStart, *walk.sightEnd);
    if (hit == walk.needsCollision) turnAround(walker);
  }
  if (walk.player && walk.body) walk.body->setVelocity({walker.localScale().x * walk.speed, 0});
  return hit;
}

}  // namespace game
