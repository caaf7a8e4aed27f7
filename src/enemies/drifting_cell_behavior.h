#pragma once
// The octopod and the blood cell: floating cells that drift straight at the hero while it is
// within reach horizontally, flash when a knife strikes and die after their last life, counted
// as a kill. One behaviour; each kind brings its lives, its speed and whether it turns to face
// the hero.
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

struct DriftingCellKind {
  std::int32_t lives;
  std::int32_t speed;
  bool facesHero;
};

inline constexpr DriftingCellKind kOctopod{5, 16, true};
inline constexpr DriftingCellKind kBloodCell{4, 10, false};

template <const DriftingCellKind& Kind>
class DriftingCellBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  const engine::Template* explosion = nullptr;
  engine::Ref<engine::GameObject> player;

  static void describe(engine::Describe<DriftingCellBehavior>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  std::int32_t lives = Kind.lives;
  engine::Ref<engine::Animator> animator;
  std::int32_t initSpeed = Kind.speed;
  bool follow = false;
};

using OctopodBehavior = DriftingCellBehavior<kOctopod>;
using BloodCellBehavior = DriftingCellBehavior<kBloodCell>;

extern template class DriftingCellBehavior<kOctopod>;
extern template class DriftingCellBehavior<kBloodCell>;

}  // namespace game
