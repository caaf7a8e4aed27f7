#pragma once
// The worm's lives: a knife entering its trigger tints it by its walking picture and takes a
// life 0.1 s later; the last one blows it up and counts the kill in "killCount".
#include <cstdint>

#include "platform/drawing/animator.h"
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class WormVariables : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  const engine::Template* explosion = nullptr;

  static void describe(engine::Describe<WormVariables>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  // Called by the walking animation: 1 on its first picture, 2 on its second.
  void animFrame(int frame);
  engine::Sequence exitTint();

 private:
  std::int32_t lives = 3;
  std::int32_t currentFrame = 1;
  engine::Ref<engine::Animator> animator;
};

}  // namespace game
