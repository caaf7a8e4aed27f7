#include "enemies/knife_hit.h"

#include "game/known_objects.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

bool isKnifeContact(const engine::Collision2D& collision) {
  return collision.gameObject && collision.gameObject->tag() == objects::kWeaponTag;
}

void takeKnifeHit(engine::GameObject& enemy, std::int32_t& lives, const engine::Template* explosion,
                  engine::GameObject* hero) {
  // A dying enemy stays until the frame ends; a second knife in that time must not kill it twice.
  if (enemy.removalPending()) return;
  --lives;
  if (lives > 0) return;
  engine::World& world = enemy.world();
  const engine::Vec3 p = enemy.position();
  if (explosion) world.instantiate(*explosion, engine::Vec3{p.x, p.y, 0});
  if (hero)
    if (auto* sounds = hero->getComponent<PlayerSounds>()) sounds->soundDamage();
  world.destroy(enemy);
}

}  // namespace game
