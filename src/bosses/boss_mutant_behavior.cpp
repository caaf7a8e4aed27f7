/*
 * Flies a looping tour built from one flag per leg: a set flag moves the boss a little each
 * physics step, and arrival clears it and starts a sequence that sets the next one after a pause.
 * Before that, `start` begins a 3 s wait that sets `initializePos`, the entrance flies to the
 * starting height, and `deploy` opens the tour. Each step gives the death chain its turn first, so
 * a dead boss stops touring.
 */
#include "bosses/boss_mutant_behavior.h"

#include <cstddef>

#include "bosses/boss_death_chain.h"
#include "bosses/boss_hit.h"
#include "bosses/fight_hold.h"
#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr float kShowDelay = 3.0f;
constexpr float kAttackPause = 2.0f;
constexpr float kNextFrame = 0.0f;
constexpr float kSummonPause = 5.0f;
constexpr int kFewestMinions = 1;
// The upper bound of `range` is excluded, so 1 and 3 give one or two minions.
constexpr int kMostMinionsPlusOne = 3;
}  // namespace

void BossMutantBehavior::describe(engine::Describe<BossMutantBehavior>& d) {
  d.field("variables", &BossMutantBehavior::variables);
  d.state("initSpeed", &BossMutantBehavior::initSpeed);
  d.state("moveSpeed", &BossMutantBehavior::moveSpeed);
  d.field("lives", &BossMutantBehavior::lives);
  d.field("dead", &BossMutantBehavior::dead);
  d.state("attackFirst", &BossMutantBehavior::attackFirst);
  d.state("attackSecond", &BossMutantBehavior::attackSecond);
  d.state("attackThird", &BossMutantBehavior::attackThird);
  d.state("attackFourth", &BossMutantBehavior::attackFourth);
  d.state("hideMe", &BossMutantBehavior::hideMe);
  d.state("revealMe", &BossMutantBehavior::revealMe);
  d.state("toInitPos", &BossMutantBehavior::toInitPos);
  d.field("deploy", &BossMutantBehavior::deploy);
  d.field("player", &BossMutantBehavior::player);
  d.field("randEnemy", &BossMutantBehavior::randEnemy);
  d.field("initPos", &BossMutantBehavior::initPos);
  d.field("attack_1", &BossMutantBehavior::attack_1);
  d.field("attack_2", &BossMutantBehavior::attack_2);
  d.field("attack_3", &BossMutantBehavior::attack_3);
  d.field("hide_pos", &BossMutantBehavior::hide_pos);
  d.field("attack_4", &BossMutantBehavior::attack_4);
  d.field("enemyPosArray", &BossMutantBehavior::enemyPosArray);
  d.field("initializePos", &BossMutantBehavior::initializePos);
  d.field("hideYourself", &BossMutantBehavior::hideYourself);
  d.state("animator", &BossMutantBehavior::animator);
  d.field("explosion", &BossMutantBehavior::explosion);
  d.field("explosionArray", &BossMutantBehavior::explosionArray);
  d.field("ammount", &BossMutantBehavior::explosionsLeft);
  d.state("explosionDelay", &BossMutantBehavior::explosionDelay);
  d.state("lastExplosionTime", &BossMutantBehavior::lastExplosionTime);
  d.op("showYourself", &BossMutantBehavior::showYourself);
}

void BossMutantBehavior::start() {
  animator = getComponent<engine::Animator>();
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  showYourself();
  if (auto* state = componentOf<HeroVariables>(variables)) state->bossDroidBattle();
}

// The colour stays as it is: the tint is the animation's alone.
void BossMutantBehavior::onTriggerEnter(engine::Collider2D& other) { takeBossHit(*this, other, lives, animator); }

void BossMutantBehavior::fixedUpdate() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  const DeathChainFields chain{lives,     dead,           explosionsLeft, explosionDelay, lastExplosionTime,
                               explosion, explosionArray, player.get(),   variables.get()};
  // This call also recomputes `dead` from `lives` on every physics step; the Cell copies that flag
  // to know when to blow up.
  if (stepDeathChain(*this, chain, kMutantRow)) return;
  if (!player) return;
  const float x = gameObject().position().x;
  // The scale is written whole at each step, so any other size or flip is overwritten. With the
  // boss at x 100 and the hero at 40 the x scale is 1; at equal x it is -1.
  gameObject().setLocalScale(x > player->position().x ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
  if (deploy)
    tour();
  else if (initializePos)
    entrance();
}

// Each leg is checked on its own, in tour order; a flag a pause sets is acted on from the next step.
void BossMutantBehavior::tour() {
  // Clearing the flag on arrival is what makes the sequence start once; left set, the leg would
  // count as flown at every step and start another wait each time.
  if (attackFirst && flyLeg(attack_1.get(), Arrival::ByX)) {
    attackFirst = false;
    startSequence(setAfter(kAttackPause, attackSecond));
  }
  if (attackSecond && flyLeg(attack_2.get(), Arrival::ByHeight)) {
    attackSecond = false;
    startSequence(setAfter(kAttackPause, attackThird));
  }
  if (attackThird && flyLeg(attack_3.get(), Arrival::ByX)) {
    attackThird = false;
    startSequence(setAfter(kNextFrame, hideMe));
  }
  // At the hiding point the tour waits for `deploySummons`, which alone sets `revealMe`; the way
  // back then goes through `attack_3` a second time, now judged by height.
  if (hideMe && flyLeg(hide_pos.get(), Arrival::ByHeight)) {
    hideMe = false;
    startSequence(deploySummons());
  }
  if (revealMe && flyLeg(attack_3.get(), Arrival::ByHeight)) {
    revealMe = false;
    startSequence(setAfter(kNextFrame, attackFourth));
  }
  if (attackFourth && flyLeg(attack_4.get(), Arrival::ByX)) {
    attackFourth = false;
    startSequence(setAfter(kNextFrame, toInitPos));
  }
  if (toInitPos && flyLeg(initPos.get(), Arrival::ByHeight)) {
    toInitPos = false;
    startSequence(setAfter(kAttackPause, attackFirst));
  }
}

// A leg without its point in the room counts as flown, so the tour goes on.
bool BossMutantBehavior::flyLeg(const engine::GameObject* point, Arrival judgedBy) {
  if (!point) return true;
  engine::GameObject& self = gameObject();
  const engine::Vec3 here = self.position();
  const engine::Vec3 target = point->position();
  // One coordinate decides, compared exactly, so a leg whose deciding coordinate already matches
  // ends without moving: from (50, 80) to a point at (50, 20), `ByX` is done at once while
  // `ByHeight` flies the 60 units.
  const bool arrived = judgedBy == Arrival::ByX ? here.x == target.x : here.y == target.y;
  if (arrived) return true;
  self.setPosition(
      engine::stepToward(here, engine::Vec3{target.x, target.y, here.z}, static_cast<float>(moveSpeed) * deltaTime()));
  return false;
}

// Straight down (or up) to the starting height; arriving frees the hero the room holds.
void BossMutantBehavior::entrance() {
  if (!initPos) return;
  engine::GameObject& self = gameObject();
  const engine::Vec3 here = self.position();
  const float height = initPos->position().y;
  if (here.y != height) {
    self.setPosition(
        engine::stepToward(here, engine::Vec3{here.x, height, here.z}, static_cast<float>(initSpeed) * deltaTime()));
    return;
  }
  // Set on the arrival step, so the next one goes to the tour and the lines below run once; the
  // first leg begins after a 2 s pause.
  deploy = true;
  releaseHeroFromFight(player.get(), &self);
  startSequence(setAfter(kAttackPause, attackFirst));
}

void BossMutantBehavior::showYourself() { startSequence(showAfterNseconds()); }

engine::Sequence BossMutantBehavior::showAfterNseconds() {
  co_await engine::waitSeconds(kShowDelay);
  // A second wait, from a repeated `showYourself`, finds the flag set and changes nothing.
  if (!initializePos) {
    initializePos = true;
    hideYourself = false;
  }
}

// `leg` is a field of this component; the sequence ends with its object.
engine::Sequence BossMutantBehavior::setAfter(float seconds, bool& leg) {
  // The reference, not a copy of the flag, is kept across the wait, so only a member may be
  // passed; a caller's local would be gone by then.
  co_await engine::waitSeconds(seconds);
  leg = true;
}

// Two minions may share a point: each draws its own.
engine::Sequence BossMutantBehavior::deploySummons() {
  const int count = world().random().range(kFewestMinions, kMostMinionsPlusOne);
  for (int i = 0; i < count && !enemyPosArray.empty(); ++i) {
    const auto index = static_cast<std::size_t>(world().random().range(0, static_cast<int>(enemyPosArray.size())));
    if (auto* at = enemyPosArray[index].get(); at && randEnemy) world().instantiate(*randEnemy, at->position());
  }
  // The pause is taken even when no minion could be placed, so the tour goes on 5 s after hiding
  // either way.
  co_await engine::waitSeconds(kSummonPause);
  revealMe = true;
}

}  // namespace game
