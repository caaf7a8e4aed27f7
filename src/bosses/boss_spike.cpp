/*
 * Polls the boss each frame, looking it up by name while the reference is empty, and swaps the
 * spike for its explosion.
 */
#include "bosses/boss_spike.h"

#include "bosses/boss_mutant_behavior.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void BossSpike::describe(engine::Describe<BossSpike>& d) {
  d.field("boss", &BossSpike::boss);
  d.field("explosion", &BossSpike::explosion);
}

void BossSpike::start() {
  if (!boss) boss = world().find(objects::kBoss);
}

void BossSpike::update() {
  if (!boss) {
    boss = world().find(objects::kBoss);
    return;
  }
  const auto* mutant = boss->getComponent<BossMutantBehavior>();
  // A spike whose removal is already pending stops here, so it cannot leave a second explosion.
  if (!mutant || !mutant->dead || gameObject().removalPending()) return;
  const engine::Vec3 at = gameObject().position();
  world().destroy(gameObject());
  if (explosion) world().instantiate(*explosion, at);
}

}  // namespace game
