#pragma once
// Colliders: a box or a circle on an object, solid or a trigger. A collider belongs to the
// nearest rigid body on its object or an ancestor and moves with it; with no body it is static
// and follows its object when code moves it. Offsets and sizes follow the object's world scale
// (a mirrored object mirrors its collider's offset) from the next physics step on.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;
class Rigidbody2D;
struct ColliderSlot;

// A contact between two solid colliders, as one side sees it.
struct Collision2D {
  Collider2D* collider = nullptr;     // the other collider
  GameObject* gameObject = nullptr;   // the object that carries it
  Rigidbody2D* rigidbody = nullptr;   // its body; null when it is static
  Collider2D* ownCollider = nullptr;  // the collider of the receiving side
  Vec2 normal{};                      // unit, from the other collider toward ours
  Vec2 point{};                       // where they touch, world units
  Vec2 relativeVelocity{};            // their velocity minus ours, world units per second
};

// A collider's outline at a scale, in world units around its centre.
struct ColliderShape {
  bool circle = false;
  Vec2 halfSize{};  // boxes
  float radius = 0;  // circles
  bool operator==(const ColliderShape&) const = default;
};

// Fields change through setters (or by name, through the field table), so that physics looks
// at a collider only when something about it changed; a change counts from the next step.
class Collider2D : public Component {
 public:
  template <class T>
  static void describe(Describe<T>& d) {
    d.field("isTrigger", &Collider2D::isTrigger_).written(&Collider2D::changed);
    d.field("offset", &Collider2D::offset_).written(&Collider2D::changed);
  }

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  void onEnable() override;
  void onDisable() override;

  // The rigid body this collider moves with; null while it is static or out of play.
  Rigidbody2D* attachedRigidbody() const;

  // The outline at a world scale; `valid` is false when the size fields are not positive.
  virtual ColliderShape shapeAt(Vec2 scale, bool& valid) const = 0;

 protected:
  // Tells physics to look at this collider in its next sync (nothing while out of play).
  void changed();

 private:
  friend struct PhysicsState;
  bool isTrigger_ = false;
  Vec2 offset_{};
  ColliderSlot* slot_ = nullptr;  // set while the collider takes part in physics
};

class BoxCollider2D : public Collider2D {
 public:
  static void describe(Describe<BoxCollider2D>& d);
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  ColliderShape shapeAt(Vec2 scale, bool& valid) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  static void describe(Describe<CircleCollider2D>& d);
  float radius() const { return radius_; }
  void setRadius(float radius);
  // A circle stays round: it grows with the larger of the two scale factors.
  ColliderShape shapeAt(Vec2 scale, bool& valid) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
