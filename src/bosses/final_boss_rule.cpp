/*
 * Applies the shared fight hold once, in start, to the two objects in its fields, looking neither
 * up by name.
 */
#include "bosses/final_boss_rule.h"

#include "bosses/fight_hold.h"
#include "platform/core/object.h"

namespace game {

void FinalBossRule::describe(engine::Describe<FinalBossRule>& d) {
  d.field("player", &FinalBossRule::player);
  d.field("boss", &FinalBossRule::boss);
}

void FinalBossRule::start() { holdHeroForFight(player.get(), boss.get()); }

}  // namespace game
