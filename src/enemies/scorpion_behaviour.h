#pragma once
// The scorpion's walk along the floor, turning at walls or edges (see the sight-line walker).
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
class GameObject;
}

namespace game {

class ScorpionBehaviour : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  float speed = 20.0f;
  engine::Ref<engine::Rigidbody2D> body2d;
  engine::Ref<engine::GameObject> sightStart;
  engine::Ref<engine::GameObject> sightEnd;
  bool needsCollision = true;

  static void describe(engine::Describe<ScorpionBehaviour>& d);
  void awake() override;
  void update() override;

 private:
  bool collision = false;  // the latest look along the line
  engine::LayerMask solid = 0;
};

}  // namespace game
