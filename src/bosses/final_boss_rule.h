#pragma once
// A boss room without an entrance trigger: the hero is held and the touch movement buttons
// hidden from before the first frame. This rule never lets go; the boss does (the Mutant when
// it reaches its starting height), or nothing does.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FinalBossRule : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> boss;

  static void describe(engine::Describe<FinalBossRule>& d);
  void start() override;
};

}  // namespace game
