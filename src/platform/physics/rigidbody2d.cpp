#include "platform/physics/rigidbody2d.h"

#include "platform/physics/physics_state.h"
#include "platform/core/world.h"

namespace engine {

std::span<const EnumName<RigidbodyType2D>> enumNames(RigidbodyType2D) {
  static constexpr EnumName<RigidbodyType2D> names[] = {
      {"Dynamic", RigidbodyType2D::Dynamic},
      {"Kinematic", RigidbodyType2D::Kinematic},
      {"Static", RigidbodyType2D::Static},
  };
  return names;
}

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
  d.field("bodyType", &Rigidbody2D::bodyType);
  d.field("velocity", &Rigidbody2D::velocity_);
  d.field("gravityScale", &Rigidbody2D::gravityScale);
  d.field("linearDrag", &Rigidbody2D::linearDrag);
  d.field("isKinematic", &Rigidbody2D::isKinematic);
  d.field("fixedRotation", &Rigidbody2D::fixedRotation);
  d.field("mass", &Rigidbody2D::mass);
}

void Rigidbody2D::onEnable() { world().physics().addBody(*this); }
void Rigidbody2D::onDisable() { world().physics().removeBody(*this); }

Vec2 Rigidbody2D::velocity() const { return body_ ? toUnits(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(toMetres(velocity));
}

void Rigidbody2D::addForce(Vec2 force) {
  if (body_)
    body_->ApplyForceToCenter(toMetres(force), true);
  else
    pendingForce_ = pendingForce_ + force;
}

}  // namespace engine
