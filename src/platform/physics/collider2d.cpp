#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_state.h"
#include "platform/core/world.h"

namespace engine {

void Collider2D::onEnable() { world().physics().addCollider(*this); }
void Collider2D::onDisable() { world().physics().removeCollider(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return slot_ && slot_->owner ? slot_->owner->rigidbody : nullptr;
}

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
  Collider2D::describe(d);
  d.field("size", &BoxCollider2D::size).range(0, 1e6);  // world units; beyond, Box2D loses its precision
}

ColliderShape BoxCollider2D::shapeAt(Vec2 scale, bool& valid) const {
  valid = size.x > 0 && size.y > 0;
  return {false, {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2}, 0};
}

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
  Collider2D::describe(d);
  d.field("radius", &CircleCollider2D::radius).range(0, 1e6);
}

ColliderShape CircleCollider2D::shapeAt(Vec2 scale, bool& valid) const {
  valid = radius > 0;
  return {true, {}, std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y))};
}

}  // namespace engine
