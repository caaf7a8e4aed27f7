#pragma once
// What tells one boss's life and death from another's: its lives, its chain of death
// explosions, the defeat flags it leaves on HeroVariables, and whether the hero goes free
// after the last blast. A boss component takes its defaults from its row and hands the row to
// the shared death chain (boss_death_chain.h); what else a defeat does is the boss's own.
#include <cstdint>

#include "hero/hero_variables.h"

namespace game {

struct BossRow {
  std::int32_t lives;
  std::int32_t ammount;  // explosions in the death chain
  float explosionDelay;  // seconds between them
  void (*setDefeated)(HeroVariables& variables);
  bool releaseHeroAtEnd;
};

inline constexpr BossRow kDroidRow{8, 12, 0.5f, [](HeroVariables& v) { v.droidBossDefeated = true; }, true};
inline constexpr BossRow kBeeRow{16, 12, 0.5f,
                                 [](HeroVariables& v) {
                                   v.beeBossDefeated = true;
                                   v.door02 = true;  // the locked door of the Bee's room opens
                                 },
                                 true};

}  // namespace game
