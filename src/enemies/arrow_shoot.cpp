#include "enemies/arrow_shoot.h"

#include "game/known_objects.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void ArrowShoot::describe(engine::Describe<ArrowShoot>& d) {
  d.field("arrow", &ArrowShoot::arrow);
  d.field("explosion", &ArrowShoot::explosion);
}

void ArrowShoot::start() { startSequence(launchProjectile()); }

// The arrow template carries its own signed speed; the shooter only picks the side it appears on.
engine::Sequence ArrowShoot::launchProjectile() {
  for (;;) {
    co_await engine::waitSeconds(kShotInterval);
    const std::string& name = gameObject().name();
    const float offset = name == objects::kDragonLeft ? -kMuzzleOffset : name == objects::kDragonRight ? kMuzzleOffset : 0.0f;
    if (offset != 0.0f) {
      const engine::Vec3 here = gameObject().position();
      const engine::Vec3 muzzle{here.x + offset, here.y, 0};
      if (explosion) world().instantiate(*explosion, muzzle);
      if (arrow) world().instantiate(*arrow, muzzle);
    }
    // The thud marks every shot, even where the shooter's name fires nothing.
    if (auto* hero = world().find(objects::kPlayer))
      if (auto* sounds = hero->getComponent<PlayerSounds>()) sounds->soundThud();
  }
}

}  // namespace game
