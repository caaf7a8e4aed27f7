/*
 * Keeps a rigid body's settings and hands them to physics. Setters store the new value before
 * calling changed(), which reaches the physics world only while slot_ is set. Velocity and force
 * go straight to body_ when there is one; otherwise they stay in this component's fields.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/physics/physics_state.h"
#include "platform/core/world.h"

namespace engine {

std::span<const EnumName<RigidbodyType2D>> enumNames(RigidbodyType2D) {
  // Static because the returned span only points at this array, which must outlive the call.
  static constexpr EnumName<RigidbodyType2D> names[] = {
      {"Dynamic", RigidbodyType2D::Dynamic},
      {"Kinematic", RigidbodyType2D::Kinematic},
      {"Static", RigidbodyType2D::Static},
  };
  return names;
}

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
  d.field("bodyType", &Rigidbody2D::bodyType_).written(&Rigidbody2D::changed);
  d.field("velocity", &Rigidbody2D::velocity_);
  d.field("gravityScale", &Rigidbody2D::gravityScale_).written(&Rigidbody2D::changed);
  d.field("linearDrag", &Rigidbody2D::linearDrag_).written(&Rigidbody2D::changed);
  d.field("isKinematic", &Rigidbody2D::isKinematic_).written(&Rigidbody2D::changed);
  d.field("fixedRotation", &Rigidbody2D::fixedRotation);
  d.field("mass", &Rigidbody2D::mass_).written(&Rigidbody2D::changed);
}

void Rigidbody2D::changed() {
  if (slot_) world().physics().bodyChanged(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  changed();
}

void Rigidbody2D::setKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  changed();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  changed();
}

void Rigidbody2D::setLinearDrag(float drag) {
  linearDrag_ = drag;
  changed();
}

void Rigidbody2D::setMass(float mass) {
  mass_ = mass;
  changed();
}

void Rigidbody2D::onEnable() { world().physics().addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().removeBody(*this); }

// Box2D's steps change the velocity, so a live body's own value takes precedence over the stored
// one.
Vec2 Rigidbody2D::velocity() const { return body_ ? toUnits(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(toMetres(velocity));
}

// Without a body forces add up: (1, 0) then (2, 0) leaves (3, 0) pending. With one, `true` wakes
// it, as Box2D drops forces on a sleeping body.
void Rigidbody2D::addForce(Vec2 force) {
  if (body_)
    body_->ApplyForceToCenter(toMetres(force), true);
  else
    pendingForce_ = pendingForce_ + force;
}

}  // namespace engine
