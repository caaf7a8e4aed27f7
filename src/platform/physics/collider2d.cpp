/*
 * Registers a collider with physics when it is enabled and withdraws it when disabled; in between,
 * a setter stores its value first and then reports the change. Boxes and circles turn their size
 * and a world scale into an outline, with absolute values so that a mirrored object keeps positive
 * extents.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_state.h"
#include "platform/core/world.h"

namespace engine {

void Collider2D::onEnable() { world().physics().addCollider(*this); }
void Collider2D::onDisable() { world().physics().removeCollider(*this); }

// Null without a slot, without an owner (its body was removed and the next sync is still to come),
// or when the owner is a static body.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  return slot_ && slot_->owner ? slot_->owner->rigidbody : nullptr;
}

void Collider2D::changed() {
  if (slot_) world().physics().colliderChanged(*this);
}

void Collider2D::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  changed();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  changed();
}

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
  Collider2D::describe(d);
  // World units; beyond, Box2D loses its precision.
  d.field("size", &BoxCollider2D::size_).range(0, 1e6).written(&BoxCollider2D::changed);
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  changed();
}

// A zero scale still counts as valid. Size 10 by 20 at scale (-2, 1) gives half sizes 10 and 10.
ColliderShape BoxCollider2D::shapeAt(Vec2 scale, bool& valid) const {
  valid = size_.x > 0 && size_.y > 0;
  return {false, {std::abs(size_.x * scale.x) / 2, std::abs(size_.y * scale.y) / 2}, 0};
}

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
  Collider2D::describe(d);
  d.field("radius", &CircleCollider2D::radius_).range(0, 1e6).written(&CircleCollider2D::changed);
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  changed();
}

ColliderShape CircleCollider2D::shapeAt(Vec2 scale, bool& valid) const {
  valid = radius_ > 0;
  return {true, {}, std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y))};
}

}  // namespace engine
