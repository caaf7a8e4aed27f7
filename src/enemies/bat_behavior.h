#pragma once
// A bat: shuttles between two points in the air, `pointA` first, and dies of knife hits.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BatBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pointA;
  engine::Ref<engine::GameObject> pointB;
  engine::Ref<engine::GameObject> currentDest;
  std::int32_t speed = 40;
  std::int32_t lives = 1;
  const engine::Template* Explosion = nullptr;

  static void describe(engine::Describe<BatBehavior>& d);
  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;

  void Hit();

 private:
  void manageDest(const engine::Ref<engine::GameObject>& dest);
};

}  // namespace game
