/*
 * Runs the Bee's fight as a loop of flags: fixedUpdate reads them to move the body, and the timed
 * sequences write most of them. showYourself leads through showAfterNseconds to the showing
 * height, prepareToDeploy then starts the climb, chooseAttackPoint the sideways flight, and
 * deploySummons clears the flags and starts showAfterNseconds again. Each step tries the death
 * chain first, and movement follows only when that returns false.
 */
#include "bosses/boss_bee_behavior.h"

#include <cstddef>

#include "bosses/boss_death_chain.h"
#include "bosses/boss_hit.h"
#include "bosses/fight_hold.h"
#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr float kShowDelay = 3.0f;
constexpr float kDeployDelay = 2.0f;
constexpr float kSummonPause = 3.0f;
constexpr int kFewestMinions = 2;
constexpr int kMostMinionsPlusOne = 4;

// A random point of a list; null for an empty list.
engine::GameObject* pick(engine::World& world, const std::vector<engine::Ref<engine::GameObject>>& points) {
  // An empty list draws no random number. The upper bound is exclusive: three points give index 0,
  // 1 or 2.
  if (points.empty()) return nullptr;
  return points[static_cast<std::size_t>(world.random().range(0, static_cast<int>(points.size())))].get();
}
}  // namespace

// The strings are the names seen from outside, and some differ from the members: attackPos is the
// flag attackPointChosen, not a position. Keep the strings when renaming a member.
void BossBeeBehavior::describe(engine::Describe<BossBeeBehavior>& d) {
  d.field("variables", &BossBeeBehavior::variables);
  d.field("initSpeed", &BossBeeBehavior::initSpeed);
  d.field("moveSpeed", &BossBeeBehavior::moveSpeed);
  d.field("deploy", &BossBeeBehavior::deploy);
  d.field("player", &BossBeeBehavior::player);
  d.field("initPos", &BossBeeBehavior::initPos);
  d.field("hidePos", &BossBeeBehavior::hidePos);
  d.field("initializePos", &BossBeeBehavior::initializePos);
  d.field("hideYourself", &BossBeeBehavior::hideYourself);
  d.state("attackPos", &BossBeeBehavior::attackPointChosen);
  d.state("summoned", &BossBeeBehavior::summoned);
  d.field("attackPosArray", &BossBeeBehavior::attackPosArray);
  d.field("choicenAttackPos", &BossBeeBehavior::chosenAttackPos);
  d.field("randEnemy", &BossBeeBehavior::randEnemy);
  d.field("enemyPosArray", &BossBeeBehavior::enemyPosArray);
  d.field("lives", &BossBeeBehavior::lives);
  d.field("dead", &BossBeeBehavior::dead);
  d.state("animator", &BossBeeBehavior::animator);
  d.field("explosion", &BossBeeBehavior::explosion);
  d.field("explosionArray", &BossBeeBehavior::explosionArray);
  d.field("ammount", &BossBeeBehavior::explosionsLeft);
  d.state("explosionDelay", &BossBeeBehavior::explosionDelay);
  d.state("lastExplosionTime", &BossBeeBehavior::lastExplosionTime);
  d.op("showYourself", &BossBeeBehavior::showYourself);
  d.op("choiceDestination", &BossBeeBehavior::chooseAttackPoint);
}

void BossBeeBehavior::start() {
  animator = getComponent<engine::Animator>();
  if (!variables) variables = world().find(objects::kHeroVariables);
}

// The Bee's colour stays as it is: the tint is the animation's alone.
void BossBeeBehavior::onTriggerEnter(engine::Collider2D& other) { takeBossHit(*this, other, lives, animator); }

void BossBeeBehavior::fixedUpdate() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  const DeathChainFields chain{lives,     dead,           explosionsLeft, explosionDelay, lastExplosionTime,
                               explosion, explosionArray, player.get(),   variables.get()};
  if (stepDeathChain(*this, chain, kBeeRow)) return;
  if (!player) return;
  faceHero();
  engine::GameObject& self = gameObject();
  if (deploy) {
    // The climb ends once a point is chosen, so the Bee holds its height while flying sideways.
    // Without hidePos no point is chosen here and the Bee stays where it is.
    if (hideYourself && !attackPointChosen && hidePos) {
      if (self.position().y != hidePos->position().y)
        moveToHeight(hidePos->position().y);
      else
        chooseAttackPoint();
    }
  } else if (initializePos && initPos) {
    // Every step spent at the showing height starts another wait; the first to end frees the hero.
    if (self.position().y != initPos->position().y)
      moveToHeight(initPos->position().y);
    else
      startSequence(prepareToDeploy());
  }
  // Not an else: the step that chooses the point also makes the first sideways move.
  if (attackPointChosen) {
    const engine::Vec3 here = self.position();
    if (here.x != chosenAttackPos.x)
      self.setPosition(engine::stepToward(here, engine::Vec3{chosenAttackPos.x, here.y, here.z},
                                          static_cast<float>(initSpeed) * deltaTime()));
    else if (!summoned)
      startSequence(deploySummons());
  }
}

// Level with the hero counts as the hero being to its right.
void BossBeeBehavior::faceHero() {
  const float x = gameObject().position().x;
  gameObject().setLocalScale(x > player->position().x ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
}

void BossBeeBehavior::moveToHeight(float height) {
  engine::GameObject& self = gameObject();
  const engine::Vec3 here = self.position();
  // With initSpeed 100 and a 0.02 s step, one call covers up to 2 units. The callers compare
  // heights exactly, so the last step must land on the target.
  self.setPosition(engine::stepToward(here, engine::Vec3{here.x, height, here.z}, static_cast<float>(initSpeed) * deltaTime()));
}

// Without attack points the Bee stays hidden where it is.
void BossBeeBehavior::chooseAttackPoint() {
  engine::GameObject* point = pick(world(), attackPosArray);
  // The flags stay unchanged, so fixedUpdate asks again on its next step.
  if (!point) return;
  chosenAttackPos = point->position();
  initializePos = false;
  attackPointChosen = true;
  world().log().info("Find attack pos", gameObject().name());
}

void BossBeeBehavior::showYourself() { startSequence(showAfterNseconds()); }

engine::Sequence BossBeeBehavior::showAfterNseconds() {
  co_await engine::waitSeconds(kShowDelay);
  if (auto* state = variables ? variables->getComponent<HeroVariables>() : nullptr) state->bossBeeBattle();
  // A repeated call during the showing must not clear hideYourself: with deploy already true, that
  // would halt the climb.
  if (!initializePos) {
    initializePos = true;
    hideYourself = false;
  }
}

engine::Sequence BossBeeBehavior::prepareToDeploy() {
  co_await engine::waitSeconds(kDeployDelay);
  deploy = true;
  // hideYourself doubles as the latch: the first wait to end sets it and frees the hero, and the
  // later ones stop here.
  if (hideYourself) co_return;
  hideYourself = true;
  releaseHeroFromFight(player.get(), &gameObject());
}

// Two minions may share a point: each draws its own.
engine::Sequence BossBeeBehavior::deploySummons() {
  // Stays set through the pause, so fixedUpdate starts no second summoning while the Bee hovers at
  // its point.
  summoned = true;
  const int count = world().random().range(kFewestMinions, kMostMinionsPlusOne);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* at = pick(world(), enemyPosArray);
    if (at && randEnemy) world().instantiate(*randEnemy, at->position());
  }
  co_await engine::waitSeconds(kSummonPause);
  // Waits left over from prepareToDeploy would set deploy again, but they run out about 2 s after
  // the first one ended, inside this 3 s pause. With the flags cleared the Bee only turns to the
  // hero for 3 s more, so it starts down about 6 s after summoning.
  deploy = false;
  initializePos = false;
  hideYourself = false;
  attackPointChosen = false;
  summoned = false;
  startSequence(showAfterNseconds());
}

}  // namespace game
