/*
 * Makes bursts of pieces: throwBodyParts copies a template and pushes each copy, while the
 * BodyParts component on a piece records its starting colour and a see-through version.
 */
#include "hero/body_parts.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void BodyParts::describe(engine::Describe<BodyParts>& d) {
  d.state("spriteRenderer", &BodyParts::spriteRenderer);
  d.state("start", &BodyParts::startColor);
  d.state("end", &BodyParts::end);
  d.state("t", &BodyParts::t);
}

void BodyParts::start() {
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) return;
  startColor = spriteRenderer->color;
  // Same colour with alpha 0.
  end = {startColor.r, startColor.g, startColor.b, 0};
}

void throwBodyParts(engine::World& world, const engine::Template* part, int count, engine::Vec3 at,
                    PushRange sideways, PushRange upward) {
  // No template means no burst; a count of zero or less also makes nothing.
  if (!part) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = world.instantiate(*part, at);
    auto* body = componentOf<engine::Rigidbody2D>(copy);
    if (!body) continue;
    auto& random = world.random();
    // With min -50 and maxExclusive 50 the push is a whole number from -50 to 49.
    body->addForce({static_cast<float>(random.range(sideways.min, sideways.maxExclusive)), 0});
    body->addForce({0, static_cast<float>(random.range(upward.min, upward.maxExclusive))});
  }
}

}  // namespace game
