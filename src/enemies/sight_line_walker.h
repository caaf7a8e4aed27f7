#pragma once
// The walk of scorpions and worms. A line cast between two points the walker carries (so they
// mirror with it when it turns) tells it when to turn: with `needsCollision` true where the
// line meets something (a wall ahead), with it false where the line meets nothing (a drop
// ahead). With the hero in the room it walks the way it faces, level.
#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/drawing/debug_overlay.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class World;
}  // namespace engine

namespace game {

constexpr engine::Color kSightLineColor{1, 0.3f, 1, 1};  // the debug overlay's sight lines

struct SightLineWalk {
  const engine::GameObject* player = nullptr;
  float speed = 0;
  engine::Rigidbody2D* body = nullptr;
  const engine::GameObject* sightStart = nullptr;
  const engine::GameObject* sightEnd = nullptr;
  bool needsCollision = true;
  engine::LayerMask solid = 0;  // the layer "Solid", from solidLayer
};

// The layer "Solid" as a mask: walkers look it up once, not in every cast.
engine::LayerMask solidLayer(const engine::World& world);
// Whether the line between the two points meets anything on the layer "Solid".
bool sightLineMeetsSolid(engine::World& world, engine::LayerMask solid, const engine::GameObject& from,
                         const engine::GameObject& to);
// Whether the point lies inside anything on the layer "Solid" (a line cast of zero length).
bool pointInSolid(engine::World& world, engine::LayerMask solid, const engine::GameObject& point);
// Mirrors the walker: any scale but exactly 1 turns to 1.
void turnAround(engine::GameObject& walker);

// One frame of the walk; returns whether the line met anything ("Solid" only), or `last`
// when an end of the line is missing (then the walker does not turn).
bool walkSightLine(engine::GameObject& walker, const SightLineWalk& walk, bool last);

// The walker's public fields, in their order.
template <class T>
void describeSightLineWalker(engine::Describe<T>& d) {
  d.field("player", &T::player);
  d.field("speed", &T::speed);
  d.field("body2d", &T::body2d);
  d.field("sightStart", &T::sightStart);
  d.field("sightEnd", &T::sightEnd);
  d.field("needsCollision", &T::needsCollision);
  d.debugLines([](const T& walker, engine::DebugLines& lines) {
    if (walker.sightStart && walker.sightEnd)
      lines.line(walker.sightStart->position().xy(), walker.sightEnd->position().xy(), kSightLineColor);
  });
}

}  // namespace game
