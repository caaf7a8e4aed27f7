#include "enemies/plasma_behavior.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

void PlasmaBehavior::describe(engine::Describe<PlasmaBehavior>& d) {
  d.state("myBody", &PlasmaBehavior::myBody);
  d.field("speed", &PlasmaBehavior::speed);
  d.field("dustPrefab", &PlasmaBehavior::dustPrefab);
  d.field("lifeCicle", &PlasmaBehavior::lifeCycle);
  d.state("timeElapsed", &PlasmaBehavior::timeElapsed);
}

void PlasmaBehavior::awake() { myBody = getComponent<engine::Rigidbody2D>(); }

void PlasmaBehavior::fixedUpdate() {
  if (myBody) myBody->setVelocity({static_cast<float>(speed), myBody->velocity().y});
  // Tested before counting: the shot ends on the first step after its life is spent.
  if (timeElapsed > lifeCycle) burst();
  timeElapsed += deltaTime();
}

void PlasmaBehavior::onCollisionEnter(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (!other) return;
  const auto& settings = world().settings();
  const int layer = other->layer();
  if (other->tag() == objects::kDeadlyTag || layer == settings.layerIndex("Solid") || layer == settings.layerIndex("Pushable"))
    burst();
}

// A shot already on its way out (a second step or contact in the same frame) leaves no more dust.
void PlasmaBehavior::burst() {
  engine::GameObject& shot = gameObject();
  if (shot.removalPending()) return;
  world().destroy(shot);
  const engine::Vec3 here = shot.position();
  if (dustPrefab) world().instantiate(*dustPrefab, {here.x, here.y, 0});
}

}  // namespace game
