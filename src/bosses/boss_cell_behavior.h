#pragma once
// The Cell: the Mutant's companion. It drifts at the hero within reach like the cell enemies,
// takes the knife by the bosses' hit rule, dies after four hits counted as a kill, and blows
// up uncounted as soon as the Mutant starts dying.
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

class BossCellBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  const engine::Template* explosion = nullptr;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> boss;

  static void describe(engine::Describe<BossCellBehavior>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  void findMissing();

  std::int32_t lives = 4;
  engine::Ref<engine::Animator> animator;
  bool dead = false;  // kept for the content; the Cell's end is decided by `lives` and `defeat`
  std::int32_t initSpeed = 10;
  bool follow = false;
  bool defeat = false;  // the Mutant's `dead` as last read
};

}  // namespace game
