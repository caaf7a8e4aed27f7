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
};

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
