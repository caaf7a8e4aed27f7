#include "player/fire_projectile.h"

#include "game/known_objects.h"
#include "hero/hero_abilities.h"
#include "hero/player_sounds.h"
#include "hero/save_game_behavior.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/knife_behaviour.h"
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
  if (projectilePrefab && buttonDown(kThrowButton) && timeElapsed > shootDelay && hasKnife && !atTerminal()) {
    timeElapsed = 0;
    CreateProjectile(firePosition);
  }
  timeElapsed += deltaTime();
}

// The throw button also works the terminals, so it throws nothing while one claims it.
bool FireProjectile::atTerminal() const {
  const engine::GameObject* save = world().find(objects::kSaveTerminal);
  const auto* switchTerminal = objects::find<SwitchBehavior>(world(), objects::kSwitchTerminal);
  return (save && saveTerminalBlocksShooting(*save)) || (switchTerminal && switchTerminal->cantShoot);
}

void FireProjectile::CreateProjectile(engine::Vec2 pos) {
  if (!projectilePrefab) return;
  engine::GameObject& hero = gameObject();
  engine::GameObject* knife = world().instantiate(*projectilePrefab, engine::Vec3{pos.x, pos.y, 0});
  if (!knife) return;
  if (hero.localScale().x < 0)
    if (auto* flight = knife->getComponent<KnifeBehaviour>()) flight->speed = -flight->speed;
  knife->setLocalScale(hero.localScale());
  if (auto* sounds = hero.getComponent<PlayerSounds>()) sounds->soundDagger();
}

}  // namespace game
