/*
 * Start launches a sequence that waits, picks a template and puts the enemy where the spawner
 * stands.
 */
#include "enemies/deploy_random_enemy.h"

#include <cstddef>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

void DeployRandomEnemy::describe(engine::Describe<DeployRandomEnemy>& d) {
  d.field("enemyArray", &DeployRandomEnemy::enemyArray);
}

void DeployRandomEnemy::start() { startSequence(deployRandomEnemy()); }

// A spawner with nothing to spawn stays as it is.
engine::Sequence DeployRandomEnemy::deployRandomEnemy() {
  co_await engine::waitSeconds(kDelay);
  if (enemyArray.empty()) co_return;
  // The pick is an index and must stay below the size: 0, 1 or 2 for three entries.
  const auto pick = static_cast<std::size_t>(world().random().range(0, static_cast<int>(enemyArray.size())));
  const engine::Template* enemy = enemyArray[pick];
  // The spawner is removed only after the enemy exists. A null entry or a failed instantiate ends
  // the sequence with no second try.
  if (!enemy || !world().instantiate(*enemy, gameObject().position())) co_return;
  world().destroy(gameObject());
}

}  // namespace game
