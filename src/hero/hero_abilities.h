#pragma once
// On the hero: a copy of the ability flags and lives of "HeroVariables", refreshed every frame,
// which the hero's abilities read.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroAbilities : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  bool run = false;
  bool doubleJump = false;
  bool wallSlide = false;
  bool knifeShoot = false;
  bool gameMap = false;
  std::int32_t lives = 0;

  static void describe(engine::Describe<HeroAbilities>& d);
  void awake() override;
  void update() override;
};

}  // namespace game
