/*
 * Steps the bat toward `currentDest` each frame and swaps the destination on arrival. Knife
 * contacts reach Hit, which leaves lives, explosion and death to the shared takeKnifeHit.
 */
#include "enemies/bat_behavior.h"

#include "enemies/knife_hit.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void BatBehavior::describe(engine::Describe<BatBehavior>& d) {
  d.field("pointA", &BatBehavior::pointA);
  d.field("pointB", &BatBehavior::pointB);
  d.field("currentDest", &BatBehavior::currentDest);
  d.field("speed", &BatBehavior::speed);
  d.field("lives", &BatBehavior::lives);
  d.field("Explosion", &BatBehavior::Explosion);
  d.op("Hit", &BatBehavior::Hit);
}

// Replaces any destination set earlier, so the first leg leads to pointA.
void BatBehavior::awake() { currentDest = pointA; }

// Flies on the plane it was placed in: only x and y move.
void BatBehavior::update() {
  if (!currentDest) return;
  engine::GameObject& bat = gameObject();
  const engine::Vec3 here = bat.position();
  const engine::Vec2 target = currentDest->position().xy();
  if (engine::samePosition(here.xy(), target)) {
    manageDest(currentDest);  // waits this frame, heads for the other point on the next
    return;
  }
  // Speed is in units per second: at 40, a frame of 0.02 seconds allows a step of 0.8.
  const engine::Vec2 next = engine::stepToward(here.xy(), target, static_cast<float>(speed) * deltaTime());
  bat.setPosition({next.x, next.y, here.z});
}

void BatBehavior::manageDest(const engine::Ref<engine::GameObject>& dest) {
  // Any destination other than pointA leads back to pointA, so the two points alternate.
  currentDest = dest == pointA ? pointB : pointA;
}

void BatBehavior::onCollisionEnter(const engine::Collision2D& collision) {
  if (isKnifeContact(collision)) Hit();
}

// The hero is looked up anew at each hit, not kept in a field.
void BatBehavior::Hit() { takeKnifeHit(gameObject(), lives, Explosion, world().find(objects::kPlayer)); }

}  // namespace game
