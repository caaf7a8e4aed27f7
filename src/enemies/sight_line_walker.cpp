/*
 * Holds the steps shared by walkers that steer by a line cast: look, turn if the look calls for
 * it, then set the speed. Nothing is stored between calls.
 */
#include "enemies/sight_line_walker.h"

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace game {

engine::LayerMask solidLayer(const engine::World& world) { return world.settings().layerMask({"Solid"}); }

bool sightLineMeetsSolid(engine::World& world, engine::LayerMask solid, const engine::GameObject& from,
                         const engine::GameObject& to) {
  return static_cast<bool>(world.physics().lineCast(from.position().xy(), to.position().xy(), solid));
}

bool pointInSolid(engine::World& world, engine::LayerMask solid, const engine::GameObject& point) {
  return sightLineMeetsSolid(world, solid, point, point);
}

void turnAround(engine::GameObject& walker) {
  // Also sets the y and z scale to 1, so any other size is lost on the first turn.
  walker.setLocalScale({walker.localScale().x == 1.0f ? -1.0f : 1.0f, 1, 1});
}

bool walkSightLine(engine::GameObject& walker, const SightLineWalk& walk, bool last) {
  bool hit = last;
  if (walk.sightStart && walk.sightEnd) {
    hit = sightLineMeetsSolid(walker.world(), walk.solid, *walk.sightStart, *walk.sightEnd);
    if (hit == walk.needsCollision) turnAround(walker);
  }
  // Read after the turn: at speed 20, a walker that just went from 1 to -1 gets -20.
  if (walk.player && walk.body) walk.body->setVelocity({walker.localScale().x * walk.speed, 0});
  return hit;
}

}  // namespace game
