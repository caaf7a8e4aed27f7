#pragma once
// A rigid body: the object's colliders (and those of its children without a body of their own)
// move with it. Dynamic bodies fall and are pushed; kinematic bodies move only by their
// velocity or by code; static ones only by code. After each physics step, dynamic and
// kinematic bodies write their positions back to their objects.
#include <span>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

class b2Body;

namespace engine {

struct BodySlot;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
std::span<const EnumName<RigidbodyType2D>> enumNames(RigidbodyType2D);

class Rigidbody2D : public Component {
 public:
  // Objects have no rotation, so bodies never turn whatever this says.
  bool fixedRotation = true;

  static void describe(Describe<Rigidbody2D>& d);
  void onEnable() override;
  void onDisable() override;

  // These change through setters (or by name, through the field table), so that physics looks
  // at a body only when something about it changed; a change counts from the next step.
  // `bodyType` and `isKinematic` say the same thing twice, as content and code expect; the one
  // changed last wins at the next physics step (isKinematic cleared makes the body dynamic).
  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float linearDrag() const { return linearDrag_; }  // linear damping, per second
  void setLinearDrag(float drag);
  float mass() const { return mass_; }  // kg; forces divide by it
  void setMass(float mass);

  // World units per second. Set before the body exists (out of play, or in a creation call
  // before the body's own), the velocity is kept and given to the body when it is made.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // A force in world units (kg x units/s^2) acting over the next physics step.
  void addForce(Vec2 force);

 private:
  friend struct PhysicsState;
  // Tells physics to look at this body in its next sync (nothing while out of play).
  void changed();
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  bool isKinematic_ = false;
  float mass_ = 1;
  Vec2 velocity_{};
  Vec2 pendingForce_{};  // added while there is no body yet
  b2Body* body_ = nullptr;
  BodySlot* slot_ = nullptr;
};

}  // namespace engine
