#pragma once
// Shows the second of its two pictures once the first switch terminal has been used (the
// story flag `firstTriggerActive`), the first one otherwise, following the flag frame by frame.
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SwitchSprites : public engine::Component {
 public:
  std::vector<const engine::Sprite*> sprites;
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<SwitchSprites>& d);
  void update() override;
};

}  // namespace game
