/*
 * Moves a thrown knife and decides when it ends. Each physics step sets the horizontal speed again
 * and ages the knife; old age and a trigger contact both lead to end(), which destroys it and
 * leaves the dust.
 */
#include "player/knife_behaviour.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void KnifeBehaviour::describe(engine::Describe<KnifeBehaviour>& d) {
  d.state("myBody", &KnifeBehaviour::myBody);
  d.field("speed", &KnifeBehaviour::speed);
  d.field("dustPrefab", &KnifeBehaviour::dustPrefab);
  d.field("lifeCicle", &KnifeBehaviour::lifeCycle);
  d.state("timeElapsed", &KnifeBehaviour::timeElapsed);
}

void KnifeBehaviour::awake() { myBody = getComponent<engine::Rigidbody2D>(); }

void KnifeBehaviour::fixedUpdate() {
  // Only the horizontal part is forced; the vertical velocity stays as the physics left it.
  if (myBody) myBody->setVelocity({static_cast<float>(speed), myBody->velocity().y});
  // The age is tested before this step is added, and must exceed `lifeCycle`, not just reach it.
  if (timeElapsed > lifeCycle) end();
  timeElapsed += deltaTime();
}

void KnifeBehaviour::onTriggerEnter(engine::Collider2D& other) {
  const engine::GameObject& thing = other.gameObject();
  if (thing.layer() == world().settings().layerIndex("Solid") || thing.tag() == objects::kDeadlyTag) end();
}

// A knife ends once: it stays in play until the frame is over, and more steps or contacts
// may reach it before then.
void KnifeBehaviour::end() {
  engine::GameObject& knife = gameObject();
  if (knife.removalPending()) return;
  world().destroy(knife);
  const engine::Vec3 p = knife.position();
  if (dustPrefab) world().instantiate(*dustPrefab, engine::Vec3{p.x, p.y, 0});
}

}  // namespace game
