/*
 * Ties a repeating hop to collision contacts. The timer set up in start() only gives the body a
 * vertical speed; after the first picture, the sprite and `standing` change as "Solid" contacts
 * begin and end. Knife contacts and the "Hit" op share one path, which can remove the frog.
 */
#include "enemies/frog_behavior.h"

#include "enemies/knife_hit.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/sprite_sets.h"
#include "platform/physics/collider2d.h"

namespace game {

void FrogBehavior::describe(engine::Describe<FrogBehavior>& d) {
  d.field("body2d", &FrogBehavior::body2d);
  d.field("sprites", &FrogBehavior::sprites);
  d.field("resourceName", &FrogBehavior::resourceName);
  d.field("lives", &FrogBehavior::lives);
  d.field("jumpSpeed", &FrogBehavior::jumpSpeed);
  d.field("Player", &FrogBehavior::Player);
  d.field("Explosion", &FrogBehavior::Explosion);
  d.field("standing", &FrogBehavior::standing);
  d.op("Hit", &FrogBehavior::Hit);
  d.op("Jump", &FrogBehavior::Jump);
}

// Without pictures the frog keeps what the room gave it and never hops.
void FrogBehavior::start() {
  body2d = getComponent<engine::Rigidbody2D>();
  Player = world().find(objects::kPlayer);
  if (resourceName.empty()) return;
  // When the set does not load, `sprites` keeps what it held and the hop is still scheduled.
  if (const engine::SpriteSet* set = engine::loadSprites(world(), resourceName)) sprites = set->sprites;
  show(0);
  // The string is the op name registered in describe, so the two have to change together.
  invokeRepeating("Jump", kHopInterval, kHopInterval);
}

void FrogBehavior::update() {
  // Player is dereferenced unchecked below, so a false result has to mean that the reference is
  // set.
  if (objects::lookedUpNow(Player, world(), objects::kPlayer)) return;
  engine::GameObject& frog = gameObject();
  // Drawn facing left, so mirrored when the hero is to its right.
  frog.setLocalScale({Player->position().x > frog.position().x ? -1.0f : 1.0f, 1, 1});
}

void FrogBehavior::Jump() {
  // The vertical speed is replaced, not added to: a frog falling at -50 still leaves at 160 with
  // the default jumpSpeed.
  if (Player && body2d) body2d->setVelocity({body2d->velocity().x, jumpSpeed});
}

bool FrogBehavior::onSolid(const engine::Collision2D& collision) const {
  return collision.gameObject && collision.gameObject->layer() == world().settings().layerIndex("Solid");
}

// Ground is never a hit, whatever its tag.
void FrogBehavior::onCollisionEnter(const engine::Collision2D& collision) {
  if (onSolid(collision)) {
    show(0);
    standing = true;
  } else if (isKnifeContact(collision)) {
    Hit();
  }
}

void FrogBehavior::onCollisionExit(const engine::Collision2D& collision) {
  if (!onSolid(collision)) return;
  show(1);
  standing = false;
}

void FrogBehavior::show(std::size_t picture) {
  // With a single picture, index 1 is out of range and the resting one stays on in the air.
  if (picture >= sprites.size()) return;
  if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->sprite = sprites[picture];
}

void FrogBehavior::Hit() { takeKnifeHit(gameObject(), lives, Explosion, Player.get()); }

}  // namespace game
