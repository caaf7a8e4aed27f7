/*
 * Flies a boss round a fixed circuit, idlePosition, attack_1, resp_1, attack_2 and back, with
 * currentDest as the record of the current leg. flyCircuit changes legs itself at the attack
 * points, while at the other two the timed sequences do it. Weapon hits reach lives through the
 * cooldown in decreaseLives, and once lives run out update swaps the circuit for stepDeathChain,
 * which ends in a fade to another scene.
 */
#include "bosses/boss_behavior.h"

#include <cstddef>

#include "bosses/boss_fade.h"
#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {
constexpr float kIdleWait = 3.0f;
constexpr float kResponseWait = 3.0f;
constexpr std::int32_t kAttackBoost = 50;
constexpr float kCooldownAlpha = 0.5f;
}  // namespace

void BossBehavior::describe(engine::Describe<BossBehavior>& d) {
  d.field("input", &BossBehavior::input);
  d.field("sceneScript", &BossBehavior::sceneScript);
  d.field("idlePosition", &BossBehavior::idlePosition);
  d.field("attack_1", &BossBehavior::attack_1);
  d.field("attack_2", &BossBehavior::attack_2);
  d.field("resp_1", &BossBehavior::resp_1);
  d.field("currentDest", &BossBehavior::currentDest);
  d.field("Explosion", &BossBehavior::explosion);
  d.field("explosionArray", &BossBehavior::explosionArray);
  d.field("ammount", &BossBehavior::explosionsLeft);
  d.field("KnifePos", &BossBehavior::knifePos);
  d.field("Player", &BossBehavior::player);
  d.field("speed", &BossBehavior::speed);
  d.state("lives", &BossBehavior::lives);
  d.field("bossDefeat", &BossBehavior::bossDefeat);
  d.state("cooldownDelay", &BossBehavior::cooldownDelay);
  d.state("lastDamageTime", &BossBehavior::lastDamageTime);
  d.field("damageCooldown", &BossBehavior::damageCooldown);
  d.state("explosionDelay", &BossBehavior::explosionDelay);
  d.state("lastExplosionTime", &BossBehavior::lastExplosionTime);
  d.state("spriteRenderer", &BossBehavior::spriteRenderer);
  d.state("start", &BossBehavior::startColor);
  d.op("decreaseLives", &BossBehavior::decreaseLives);
  d.op("toggleCooldown", &BossBehavior::toggleCooldown);
}

// The colour the cooldown display returns to is the one its own writes use: the material's.
void BossBehavior::awake() {
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (spriteRenderer) startColor = spriteRenderer->materialColor();
}

// Replaces whatever currentDest was given before, so the circuit begins at the idle point.
void BossBehavior::start() { currentDest = idlePosition; }

void BossBehavior::onTriggerEnter(engine::Collider2D& other) {
  engine::GameObject& weapon = other.gameObject();
  if (weapon.tag() != objects::kWeaponTag) return;
  const engine::Vec3 at = weapon.position();
  if (explosion) world().instantiate(*explosion, engine::Vec3{at.x, at.y, 0});
  // The weapon is used up before the cooldown is tested: a hit during it still explodes and sounds
  // but costs no life.
  world().destroy(weapon);
  if (auto* sounds = componentOf<PlayerSounds>(player)) sounds->soundDamage();
  decreaseLives();
}

void BossBehavior::decreaseLives() {
  // Hits within cooldownDelay of the last counted one are dropped and do not extend the cooldown.
  if (time() - lastDamageTime <= cooldownDelay) return;
  --lives;
  lastDamageTime = time();
  damageCooldown = true;
}

void BossBehavior::toggleCooldown() {
  lastDamageTime = time();
  damageCooldown = true;
}

void BossBehavior::update() {
  // The frame that finds the hero does not turn yet.
  if (!objects::lookedUpNow(player, world(), objects::kPlayer) && lives > 0) {
    const bool heroToTheRight = player->position().x > gameObject().position().x;
    gameObject().setLocalScale(heroToTheRight ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1});
  }
  if (lives <= 0)
    stepDeathChain();
  else
    flyCircuit();
  showCooldown();
}

// Every frame spent waiting at the idle or the response point starts another wait; the
// waits keep ending one frame after another for as long again, holding the next leg's start.
void BossBehavior::flyCircuit() {
  const engine::GameObject* dest = currentDest.get();
  if (!dest) return;
  const auto base = static_cast<float>(speed);
  const auto attack = static_cast<float>(speed + kAttackBoost);
  // Legs are told apart by object, not by position, so the four points must be different objects;
  // a shared one would take the first matching branch.
  if (dest == idlePosition.get()) {
    if (flyTo(*dest, base)) startSequence(unlockInput());
  } else if (dest == attack_1.get()) {
    if (flyTo(*dest, attack)) currentDest = resp_1;
  } else if (dest == resp_1.get()) {
    if (flyTo(*dest, base)) startSequence(counterAttack());
  } else if (dest == attack_2.get()) {
    if (flyTo(*dest, attack)) currentDest = idlePosition;
  }
}

bool BossBehavior::flyTo(const engine::GameObject& point, float flightSpeed) {
  engine::GameObject& self = gameObject();
  const engine::Vec3 here = self.position();
  if (engine::samePosition(here, point.position())) return true;
  self.setPosition(engine::stepToward(here, point.position(), flightSpeed * deltaTime()));
  return false;
}

void BossBehavior::stepDeathChain() {
  // Repeated every frame, because an unlockInput wait begun before the last hit can still switch
  // the input back on.
  if (input) input->setActive(false);
  engine::GameObject& self = gameObject();
  // Keeps the ending from running twice: once the boss is marked for removal, another pass would
  // play the death sound and start the fade again.
  if (self.removalPending()) return;
  auto* sounds = componentOf<PlayerSounds>(player);
  if (explosionsLeft > 0) {
    if (time() <= lastExplosionTime + explosionDelay) return;
    lastExplosionTime = time();
    // Counted down even when no explosion can be placed, so an empty explosionArray cannot hold up
    // the ending. With 3 left, three bursts come more than explosionDelay apart, and the ending
    // follows on the next frame without a further delay.
    --explosionsLeft;
    if (explosion && !explosionArray.empty()) {
      const auto index = static_cast<std::size_t>(world().random().range(0, static_cast<int>(explosionArray.size())));
      if (auto* at = explosionArray[index].get())
        world().instantiate(*explosion, engine::Vec3{at->position().x, at->position().y, 0});
    }
    if (sounds) sounds->soundDamage();
    return;
  }
  if (sounds) sounds->soundDeath();
  world().destroy(self);
  bossDefeat = true;
  fadeRoomTo(world(), scenes::kCreditsAfterDuel);
}

void BossBehavior::showCooldown() {
  if (spriteRenderer) {
    engine::Color shown = startColor;
    shown.a = damageCooldown ? kCooldownAlpha : 1.0f;
    spriteRenderer->setMaterialColor(shown);
  }
  // Tested after the colour is written, so the frame that ends the cooldown is still drawn half
  // transparent and the next one is solid.
  if (time() > lastDamageTime + cooldownDelay) damageCooldown = false;
}

engine::Sequence BossBehavior::unlockInput() {
  co_await engine::waitSeconds(kIdleWait);
  if (input) input->setActive(true);
  // Waits begun over the first 3 s at the idle point end one by one until about 6 s, each setting
  // attack_1 again. A boss that reaches attack_1 sooner is sent back to it, and goes on to resp_1
  // only after the last wait.
  currentDest = attack_1;
}

engine::Sequence BossBehavior::counterAttack() {
  co_await engine::waitSeconds(kResponseWait);
  // The same overlap applies here: attack_2 is set again for about 3 s after the first wait ends.
  currentDest = attack_2;
}

}  // namespace game
