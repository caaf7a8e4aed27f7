#pragma once
// What tells one boss's life and death from another's: its lives, its chain of death
// explosions, the defeat flags it leaves on HeroVariables, and whether the hero goes free
// after the last blast or the screen fades out to a next scene. A boss component takes its
// defaults from its row and hands the row to the shared death chain (boss_death_chain.h); what
// else a defeat does is the boss's own.
#include <cstdint>
#include <string_view>

#include "game/scene_names.h"
#include "hero/hero_variables.h"

namespace game {

struct BossRow {
  std::int32_t lives;
  std::int32_t ammount;  // explosions in the death chain
  float explosionDelay;  // seconds between them
  void (*setDefeated)(HeroVariables& variables);
  bool releaseHeroAtEnd;
  std::string_view fadeToScene{};  // after the last blast the screen fades out to it; empty: no fade
};

inline constexpr BossRow kDroidRow{8, 12, 0.5f, [](HeroVariables& v) { v.droidBossDefeated = true; }, true};
inline constexpr BossRow kBeeRow{16, 12, 0.5f,
                                 [](HeroVariables& v) {
                                   v.beeBossDefeated = true;
                                   v.door02 = true;  // the locked door of the Bee's room opens
                                 },
                                 true};
// The Mutant keeps the hero held: the fade to the next scene ends its fight.
inline constexpr BossRow kMutantRow{
    22, 12, 0.5f, [](HeroVariables& v) { v.mutantBossDefeated = true; }, false, scenes::kRoom51};

}  // namespace game
