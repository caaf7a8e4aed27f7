#pragma once
// A dropped stone rolls the way it faces while it rests on solid ground, and turns where its
// sight line meets a wall (see the sight-line walker).
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
class GameObject;
}

namespace game {

class RollingStoneBehaviour : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  float speed = 40.0f;
  engine::Ref<engine::Rigidbody2D> body2d;
  engine::Ref<engine::GameObject> sightStart;
  engine::Ref<engine::GameObject> sightEnd;
  engine::Ref<engine::GameObject> Gap;  // a point under the stone: inside the ground when it rests
  bool needsCollision = true;  // the value of `landed` at which the stone is driven

  static void describe(engine::Describe<RollingStoneBehaviour>& d);
  void awake() override;
  void fixedUpdate() override;

 private:
  bool collision = false;
  bool landed = false;
  engine::LayerMask solid = 0;
};

}  // namespace game
