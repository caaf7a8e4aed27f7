#pragma once
// The spore: a cell that stays where it is placed, flashes when a knife strikes and dies after
// its last life, counted as a kill.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/drawing/animator.h"

namespace engine {
class GameObject;
}

namespace game {

class SporeBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  const engine::Template* explosion = nullptr;
  std::int32_t lives = 2;

  static void describe(engine::Describe<SporeBehavior>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::Animator> animator;
};

}  // namespace game
