/*
 * Throws a knife from the launch point when the ability is owned, the delay has passed and no
 * terminal claims the button. update() makes those checks and CreateProjectile() passes the launch
 * to throwKnife(), which works only from its arguments and so needs no FireProjectile. The
 * terminal checks are likewise free functions that need just the world.
 */
#include "player/fire_projectile.h"

#include "game/known_objects.h"
#include "hero/hero_abilities.h"
#include "hero/player_sounds.h"
#include "hero/save_game_behavior.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/animator.h"
#include "player/knife_behaviour.h"
#include "player/player_manager.h"
#include "rooms/switch_behavior.h"

namespace game {

void FireProjectile::describe(engine::Describe<FireProjectile>& d) {
  AbstractBehaviour::describe(d);
  d.state("shootDelay", &FireProjectile::shootDelay);
  d.field("projectilePrefab", &FireProjectile::projectilePrefab);
  d.field("croschair", &FireProjectile::crosshair);
  d.state("firePosition", &FireProjectile::firePosition);
  d.state("timeElapsed", &FireProjectile::timeElapsed);
}

void FireProjectile::update() {
  const auto* abilities = getComponent<HeroAbilities>();
  const bool hasKnife = abilities && abilities->knifeShoot;
  // Without a launch point the knife leaves from the hero itself.
  firePosition = (crosshair ? crosshair->position() : gameObject().position()).xy();
  // The delay must be exceeded: at 0.5, a timer of exactly 0.5 still waits.
  if (projectilePrefab && buttonDown(kThrowButton) && timeElapsed > shootDelay && hasKnife && !atTerminal()) {
    timeElapsed = 0;
    CreateProjectile(firePosition);
  }
  // Runs after the check and whether or not a knife flew, so the time since the last throw
  // includes the frame of that throw.
  timeElapsed += deltaTime();
}

// The throw button also works the terminals, so it throws nothing while one claims it.
bool FireProjectile::atTerminal() const {
  return saveTerminalClaimsThrow(world()) || switchTerminalClaimsThrow(world());
}

void FireProjectile::CreateProjectile(engine::Vec2 pos) {
  if (projectilePrefab) throwKnife(gameObject(), *projectilePrefab, pos);
}

bool saveTerminalClaimsThrow(const engine::World& world) {
  const engine::GameObject* save = world.find(objects::kSaveTerminal);
  // A room without the terminal claims nothing.
  return save && saveTerminalBlocksShooting(*save);
}

bool switchTerminalClaimsThrow(const engine::World& world) {
  const auto* terminal = objects::find<SwitchBehavior>(world, objects::kSwitchTerminal);
  return terminal && terminal->cantShoot;
}

void throwKnife(engine::GameObject& hero, const engine::Template& knifeTemplate, engine::Vec2 pos) {
  engine::GameObject* knife = hero.world().instantiate(knifeTemplate, engine::Vec3{pos.x, pos.y, 0});
  // Without a knife, the pose and the sound are skipped too.
  if (!knife) return;
  // Facing is read from the mirrored scale: at x scale -1, a speed of 300 becomes -300. The scale
  // copied below turns the knife's picture the same way.
  if (hero.localScale().x < 0)
    if (auto* flight = knife->getComponent<KnifeBehaviour>()) flight->speed = -flight->speed;
  knife->setLocalScale(hero.localScale());
  if (auto* pose = hero.getComponent<engine::Animator>()) pose->setInteger(PlayerManager::kThrowing, 1);
  if (auto* sounds = hero.getComponent<PlayerSounds>()) sounds->soundDagger();
}

}  // namespace game
