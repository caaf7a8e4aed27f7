#pragma once
// Three circle probes around the hero, each physics step: ground below, and the wall on the
// side the hero faces, against ordinary solids and against stickable blocks.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/content/settings.h"

namespace game {

class InputState;

class CollisionState : public engine::Component {
 public:
  engine::LayerSet collisionLayer;
  engine::LayerSet stickableLayer;
  bool standing = false;
  bool onWall = false;
  bool onBlock = false;
  engine::Vec2 bottomPosition{0, 0};
  engine::Vec2 rightPosition{0, 0};
  engine::Vec2 leftPosition{0, 0};
  float collisionRadius = 10.0f;
  engine::Color debugCollisionColor{1, 0, 0, 1};

  static void describe(engine::Describe<CollisionState>& d);
  void awake() override;
  void fixedUpdate() override;

 private:
  bool touches(engine::Vec2 centre, engine::LayerMask mask) const;
  engine::Ref<InputState> inputState;
};

}  // namespace game
