#pragma once
// A plasma shot: flies at a constant horizontal speed for a short life, then bursts into dust;
// walls, pushable blocks and deadly things burst it early.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class PlasmaBehavior : public engine::Component {
 public:
  std::int32_t speed = 200;  // positive flies right
  const engine::Template* dustPrefab = nullptr;
  float lifeCycle = 0.3f;

  static void describe(engine::Describe<PlasmaBehavior>& d);
  void awake() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;

 private:
  void burst();

  engine::Ref<engine::Rigidbody2D> myBody;
  float timeElapsed = 0;
};

}  // namespace game
