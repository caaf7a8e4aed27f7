/*
 * Runs the Cell's life frame by frame: it refills empty references, copies the Mutant's `dead`
 * flag, then settles death, chase and the uncounted end in that order. Knife contacts arrive
 * separately through the trigger and act on `lives`, which update then reads, so a hit never ends
 * the Cell by itself.
 */
#include "bosses/boss_cell_behavior.h"

#include "bosses/boss_hit.h"
#include "bosses/boss_mutant_behavior.h"
#include "enemies/cell_chase.h"
#include "enemies/counted_death.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void BossCellBehavior::describe(engine::Describe<BossCellBehavior>& d) {
  d.field("variables", &BossCellBehavior::variables);
  d.field("explosion", &BossCellBehavior::explosion);
  d.field("player", &BossCellBehavior::player);
  d.field("boss", &BossCellBehavior::boss);
  d.state("lives", &BossCellBehavior::lives);
  d.state("animator", &BossCellBehavior::animator);
  d.state("dead", &BossCellBehavior::dead);
  d.state("initSpeed", &BossCellBehavior::initSpeed);
  d.state("follow", &BossCellBehavior::follow);
  d.state("defeat", &BossCellBehavior::defeat);
}

void BossCellBehavior::findMissing() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  objects::findIfEmpty(player, world(), objects::kPlayer);
}

void BossCellBehavior::start() {
  animator = getComponent<engine::Animator>();
  findMissing();
  objects::findIfEmpty(boss, world(), objects::kBoss);
}

void BossCellBehavior::onTriggerEnter(engine::Collider2D& other) { takeBossHit(*this, other, lives, animator); }

// The Cell never turns to face the hero.
void BossCellBehavior::update() {
  findMissing();
  // `defeat` is written only while `boss` is set, so the last value read stays in force when the
  // reference is empty. A boss found by the lookup is first read on the next frame.
  if (boss) {
    if (auto* mutant = boss->getComponent<BossMutantBehavior>()) defeat = mutant->dead;
  } else {
    boss = world().find(objects::kBoss);
  }
  if (lives == 0) dieCountingTheKill(*this, explosion, variables.get());
  if (player && !defeat) follow = driftTowardHero(gameObject(), *player, static_cast<float>(initSpeed), deltaTime());
  if (defeat) blowUpUncounted(*this, explosion);
}

}  // namespace game
