#pragma once
// A spike of the Mutant's arena: it breaks, leaving an explosion, as soon as the Mutant's
// death chain begins.
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BossSpike : public engine::Component {
 public:
  engine::Ref<engine::GameObject> boss;
  const engine::Template* explosion = nullptr;

  static void describe(engine::Describe<BossSpike>& d);
  void start() override;
  void update() override;
};

}  // namespace game
