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
  // `bodyType` and `isKinematic` say the same thing twice, as content and code expect; the one
  // changed last wins at the next physics step (isKinematic cleared makes the body dynamic).
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float linearDrag = 0;  // linear damping, per second
  bool isKinematic = false;
  // Objects have no rotation, so bodies never turn whatever this says.
  bool fixedRotation = true;
  float mass = 1;  // kg; forces divide by it

  static void describe(Describe<Rigidbody2D>& d);
  void onEnable() override;
  void onDisable() override;

  // World units per second. Set before the body exists (out of play, or in a creation call
  // before the body's own), the velocity is kept and given to the body when it is made.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // A force in world units (kg x units/s^2) acting over the next physics step.
  void addForce(Vec2 force);

 private:
  friend struct PhysicsState;
  Vec2 velocity_{};
  Vec2 pendingForce_{};  // added while there is no body yet
  b2Body* body_ = nullptr;
  BodySlot* slot_ = nullptr;
};

}  // namespace engine
