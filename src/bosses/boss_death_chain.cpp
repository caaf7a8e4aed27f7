/*
 * Ends a boss over many physics steps without blocking. Each call sets off at most one blast and
 * returns; the countdown and the time of the last blast live in the boss's own fields, reached
 * through references. While blasts remain, the hero is held again at each one. Once `ammount` is
 * down to 0, the final blast runs instead, once per boss.
 */
#include "bosses/boss_death_chain.h"

#include "bosses/boss_fade.h"
#include "bosses/fight_hold.h"
#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

namespace {

HeroVariables* heroVariablesOf(engine::GameObject* variables) {
  return variables ? variables->getComponent<HeroVariables>() : nullptr;
}

// A room without explosion points still counts its blasts down; it only shows none of them.
void blastAtRandomPoint(engine::World& world, const DeathChainFields& chain) {
  if (!chain.explosion || chain.explosionArray.empty()) return;
  const int count = static_cast<int>(chain.explosionArray.size());
  const auto& point = chain.explosionArray[static_cast<std::size_t>(world.random().range(0, count))];
  if (!point) return;
  const engine::Vec3 at = point->position();
  world.instantiate(*chain.explosion, engine::Vec3{at.x, at.y, 0});
}

void finalBlast(engine::Component& boss, const DeathChainFields& chain, const BossRow& row,
                const std::function<void()>& defeatEffects) {
  engine::World& world = boss.world();
  engine::GameObject& self = boss.gameObject();
  if (auto* sounds = heroVariablesOf(chain.variables)) sounds->soundDeath();
  if (defeatEffects) defeatEffects();
  if (auto* state = objects::find<HeroVariables>(world, objects::kHeroVariables)) row.setDefeated(*state);
  world.destroy(self);
  // The destroy above only marks the boss, which goes at the end of the frame, so its position can
  // still be read here and it can still be named when the hero is released.
  if (chain.explosion) world.instantiate(*chain.explosion, self.position());
  if (row.releaseHeroAtEnd) releaseHeroFromFight(chain.player, &self);
  if (!row.fadeToScene.empty()) fadeRoomTo(world, row.fadeToScene);
}

}  // namespace

bool stepDeathChain(engine::Component& boss, const DeathChainFields& chain, const BossRow& row,
                    const std::function<void()>& defeatEffects) {
  chain.dead = chain.lives <= 0;
  if (!chain.dead) return false;
  engine::GameObject& self = boss.gameObject();
  // Removed at the end of the frame; a frame holding two physics steps must not end it twice.
  if (self.removalPending()) return true;
  if (chain.ammount <= 0) {
    finalBlast(boss, chain, row, defeatEffects);
    return true;
  }
  const float now = boss.time();
  // With a delay of 0.5 s, `ammount` 2 and no blast yet, blasts come at the first step, say at
  // 10.0 s, and at the first step past 10.5 s; the final blast follows on the very next step, with
  // no further delay.
  if (now > chain.lastExplosionTime + chain.explosionDelay) {
    chain.lastExplosionTime = now;
    --chain.ammount;
    blastAtRandomPoint(boss.world(), chain);
    holdHeroForFight(chain.player, &self);
    if (auto* sounds = heroVariablesOf(chain.variables)) sounds->soundDamage();
  }
  return true;
}

}  // namespace game
