/*
 * Keeps the two calls mirror images: what the hold switches on, in the hero and in the boss's
 * flag, the release switches off.
 */
#include "bosses/fight_hold.h"

#include "bosses/boss_variables.h"
#include "player/hold_hero.h"

namespace game {

void holdHeroForFight(engine::GameObject* hero, engine::GameObject* boss) {
  if (hero) holdHero(*hero);
  if (boss) setBossInterfaceHidden(*boss, true);
}

void releaseHeroFromFight(engine::GameObject* hero, engine::GameObject* boss) {
  if (hero) releaseHero(*hero);
  if (boss) setBossInterfaceHidden(*boss, false);
}

}  // namespace game
