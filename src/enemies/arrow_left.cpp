/*
 * Sets the arrow's horizontal velocity anew on each physics step and removes the arrow on its
 * first trigger contact.
 */
#include "enemies/arrow_left.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void ArrowLeft::describe(engine::Describe<ArrowLeft>& d) {
  d.state("myBody", &ArrowLeft::myBody);
  d.field("speed", &ArrowLeft::speed);
}

void ArrowLeft::awake() { myBody = getComponent<engine::Rigidbody2D>(); }

void ArrowLeft::fixedUpdate() {
  if (!myBody) return;
  // The body's own vertical velocity is passed back unchanged.
  myBody->setVelocity({static_cast<float>(speed), myBody->velocity().y});
}

void ArrowLeft::onTriggerEnter(engine::Collider2D&) { world().destroy(gameObject()); }

}  // namespace game
