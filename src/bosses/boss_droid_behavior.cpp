/*
 * Drives a flying boss from its physics step by a few flags: the death chain comes first, then the
 * entrance until `deploy` is set, then patrol and dives. Steps move the boss and, when it reaches
 * a point, start timed sequences that change `deploy`, `makeAttack` or `idleHeight`; those flags
 * pick the branch of later steps. `makeAttack` means diving or resting at the bottom, `idleHeight`
 * false without it means climbing or resting at the top, and patrol needs `idleHeight` alone.
 */
#include "bosses/boss_droid_behavior.h"

#include "bosses/boss_death_chain.h"
#include "bosses/boss_hit.h"
#include "bosses/fight_hold.h"
#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/drawing/sprite_renderer.h"

namespace game {

namespace {
constexpr float kShowDelay = 3.0f;
constexpr float kDeployDelay = 2.0f;
constexpr float kRestAtBottom = 2.0f;
constexpr float kRestAtTop = 1.0f;
}  // namespace

void BossDroidBehavior::describe(engine::Describe<BossDroidBehavior>& d) {
  d.field("variables", &BossDroidBehavior::variables);
  d.field("initSpeed", &BossDroidBehavior::initSpeed);
  d.field("moveSpeed", &BossDroidBehavior::moveSpeed);
  d.state("thinkTime", &BossDroidBehavior::thinkTime);
  d.state("decisionTime", &BossDroidBehavior::decisionTime);
  d.state("attackTime", &BossDroidBehavior::attackTime);
  d.state("attackDecisionTime", &BossDroidBehavior::attackDecisionTime);
  d.state("currentDestination", &BossDroidBehavior::currentDestination);
  d.field("player", &BossDroidBehavior::player);
  d.field("mobileInput", &BossDroidBehavior::mobileInput);
  d.field("initPos", &BossDroidBehavior::initPos);
  d.field("minX", &BossDroidBehavior::minX);
  d.field("maxX", &BossDroidBehavior::maxX);
  d.field("currentX", &BossDroidBehavior::currentX);
  d.field("attackPos", &BossDroidBehavior::attackPos);
  d.field("deploy", &BossDroidBehavior::deploy);
  d.field("initializePos", &BossDroidBehavior::initializePos);
  d.field("makeAttack", &BossDroidBehavior::makeAttack);
  d.field("idleHeight", &BossDroidBehavior::idleHeight);
  d.field("lives", &BossDroidBehavior::lives);
  d.field("dead", &BossDroidBehavior::dead);
  d.state("animator", &BossDroidBehavior::animator);
  d.field("explosion", &BossDroidBehavior::explosion);
  d.field("explosionArray", &BossDroidBehavior::explosionArray);
  d.field("ammount", &BossDroidBehavior::explosionsLeft);
  d.state("explosionDelay", &BossDroidBehavior::explosionDelay);
  d.state("lastExplosionTime", &BossDroidBehavior::lastExplosionTime);
  d.field("wallLeft", &BossDroidBehavior::wallLeft);
  d.field("wallRight", &BossDroidBehavior::wallRight);
  d.field("fakeRoutes", &BossDroidBehavior::fakeRoutes);
  d.field("newRoutes", &BossDroidBehavior::newRoutes);
  d.op("showYourself", &BossDroidBehavior::showYourself);
  d.op("manageDest", &BossDroidBehavior::manageDest);
  d.op("oppositeDest", &BossDroidBehavior::oppositeDest);
  d.op("Attack", &BossDroidBehavior::Attack);
}

void BossDroidBehavior::start() {
  animator = getComponent<engine::Animator>();
  if (!variables) variables = world().find(objects::kHeroVariables);
}

void BossDroidBehavior::onTriggerEnter(engine::Collider2D& other) {
  if (!takeBossHit(*this, other, lives, animator)) return;
  // The Droid shows its picture untinted by colour at each hit; the tint is the animation's.
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->color = engine::Color{1, 1, 1, 1};
}

void BossDroidBehavior::fixedUpdate() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  const DeathChainFields chain{lives,           dead,     explosionsLeft, explosionDelay, lastExplosionTime,
                               explosion,       explosionArray, player.get(), variables.get()};
  // A dead Droid stops here, so it neither patrols nor dives while its explosions run. `openArena`
  // is handed over as the defeat effect and runs once, at the final blast.
  if (stepDeathChain(*this, chain, kDroidRow, [this] { openArena(); })) return;
  if (!deploy) {
    entranceStep();
    return;
  }
  patrolAndAttackStep();
}

void BossDroidBehavior::openArena() {
  if (wallLeft) wallLeft->setActive(false);
  if (wallRight) wallRight->setActive(false);
  if (fakeRoutes) fakeRoutes->setActive(false);
  if (newRoutes) newRoutes->setActive(true);
}

// Every step spent at the entrance point starts another wait; all of them end the same way.
void BossDroidBehavior::entranceStep() {
  if (!initializePos || !initPos) return;
  engine::GameObject& self = gameObject();
  const engine::Vec3 target = initPos->position();
  if (!engine::samePosition(self.position(), target))
    self.setPosition(engine::stepToward(self.position(), target, static_cast<float>(initSpeed) * deltaTime()));
  else
    startSequence(prepareToDeploy());
}

void BossDroidBehavior::patrolAndAttackStep() {
  engine::GameObject& self = gameObject();
  const float dt = deltaTime();
  thinkTime += dt;
  attackTime += dt;
  if (thinkTime > decisionTime) {
    thinkTime = 0;
    manageDest();
  }
  if (attackTime > attackDecisionTime) {
    attackTime = 0;
    makeAttack = true;
  }
  // Without an end to aim at the step stops here, dives included. `currentX` may be empty until
  // the first random pick, made once `thinkTime` passes 2 s.
  if (!currentX) return;
  // Turning back at an end; while it dives, rests or climbs the aim flips every step instead.
  const engine::Vec3 end = currentX->position();
  // Calling `oppositeDest` on each step of a dive also sets `thinkTime` back to 0, so no random
  // pick falls due until the Droid has patrolled again for over 2 s.
  if (!engine::samePosition(self.position(), end) && !makeAttack && idleHeight)
    self.setPosition(engine::stepToward(self.position(), end, static_cast<float>(moveSpeed) * dt));
  else
    oppositeDest();

  const engine::Vec3 here = self.position();
  if (makeAttack) {
    if (!attackPos) return;
    // A dive keeps x and z and changes the height alone. At 100 units a second and a step of 0.02
    // s it drops 2 units a step, while the climb at 60 gains 1.2.
    const float bottom = attackPos->position().y;
    if (here.y > bottom)
      self.setPosition(engine::stepToward(here, engine::Vec3{here.x, bottom, here.z}, static_cast<float>(initSpeed) * dt));
    else
      startSequence(toIdleHeight());
    return;
  }
  if (idleHeight || !initPos) return;
  const float top = initPos->position().y;
  if (here.y < top)
    self.setPosition(engine::stepToward(here, engine::Vec3{here.x, top, here.z}, static_cast<float>(moveSpeed) * dt));
  else
    startSequence(resumePatrol());
}

void BossDroidBehavior::aimAt(bool maxEnd) {
  currentDestination = maxEnd ? "maxX" : "minX";
  currentX = maxEnd ? maxX : minX;
}

// The upper bound is excluded, so the draw is 0 or 1: 1 aims at `maxX`, 0 at `minX`. The end
// already aimed at may come up again, and then the Droid flies on.
void BossDroidBehavior::manageDest() { aimAt(world().random().range(0, 2) == 1); }

void BossDroidBehavior::oppositeDest() {
  aimAt(currentDestination == "minX");
  thinkTime = 0;
}

void BossDroidBehavior::Attack() {
  attackTime = 0;
  makeAttack = true;
}

void BossDroidBehavior::showYourself() { startSequence(showAfterNseconds()); }

engine::Sequence BossDroidBehavior::showAfterNseconds() {
  co_await engine::waitSeconds(kShowDelay);
  if (auto* state = variables ? variables->getComponent<HeroVariables>() : nullptr) state->bossDroidBattle();
  if (!initializePos) initializePos = true;
}

// `deploy` moves later steps on to the patrol and stops new waits from starting; the hero is let
// go at the same moment.
engine::Sequence BossDroidBehavior::prepareToDeploy() {
  co_await engine::waitSeconds(kDeployDelay);
  deploy = true;
  releaseHeroFromFight(player.get(), &gameObject());
}

engine::Sequence BossDroidBehavior::toIdleHeight() {
  // Cleared before the wait while `makeAttack` stays set, so the boss rests at the bottom for 2 s;
  // clearing `makeAttack` afterwards leaves both flags false, which is the climb.
  idleHeight = false;
  co_await engine::waitSeconds(kRestAtBottom);
  if (makeAttack) makeAttack = false;
}

engine::Sequence BossDroidBehavior::resumePatrol() {
  co_await engine::waitSeconds(kRestAtTop);
  // Steps at the top start a new wait each until the first one ends after 1 s, so waits keep
  // ending for about a second of patrol and each zeroes `attackTime`. The next timed dive thus
  // comes about 7 s after patrol resumes, not 6.
  attackTime = 0;
  idleHeight = true;
}

}  // namespace game
