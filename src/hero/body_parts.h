#pragma once
// One piece of a burst (the hero's or an enemy's): a sprite with a rigid body that falls where
// it is thrown and stays until the room is left. It keeps its colours for a fade nothing runs.
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/drawing/sprite_renderer.h"

namespace engine {
class World;
}

namespace game {

class BodyParts : public engine::Component {
 public:
  static void describe(engine::Describe<BodyParts>& d);
  void start() override;

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color startColor;  // "start" in the field table; the name start() is the engine's
  engine::Color end;
  float t = 0;
};

// Whole-number force range, the upper bound excluded.
struct PushRange {
  int min;
  int maxExclusive;
};

// A burst: `count` copies of `part` at `at`, each pushed once sideways and once upward by
// forces drawn in that order. Copies without a rigid body are left where they are made.
void throwBodyParts(engine::World& world, const engine::Template* part, int count, engine::Vec3 at,
                    PushRange sideways, PushRange upward);

}  // namespace game
