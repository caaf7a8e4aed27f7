#pragma once
// A spawner: two seconds after it comes into a room it turns into one enemy picked at random
// from its list, at its own spot.
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/schedule/sequence.h"

namespace game {

class DeployRandomEnemy : public engine::Component {
 public:
  static constexpr float kDelay = 2.0f;

  std::vector<const engine::Template*> enemyArray;

  static void describe(engine::Describe<DeployRandomEnemy>& d);
  void start() override;

 private:
  engine::Sequence deployRandomEnemy();
};

}  // namespace game
