#pragma once
// Physics on Box2D. World units are scaled to Box2D's metres; bodies follow their objects when
// code moves them and write their positions back after each step; contacts found during a step
// are delivered after it, never from inside Box2D. The world calls beforeStep, step and
// deliverContacts in each fixed step; components reach the queries through world.physics().
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/content/settings.h"

namespace engine {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;
struct PhysicsState;

struct RaycastHit {
  Collider2D* collider = nullptr;  // null: nothing hit
  Vec2 point{};                    // where the cast enters the collider (its start when it starts inside)
  Vec2 normal{};                   // surface normal there; for a start inside, against the cast
                                   // (zero for a cast of no length)
  float fraction = 0;              // of the way from the start to the end
  float distance = 0;              // world units from the start
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  // 32 units to the metre: one Box2D step may move 2 m, so bodies may reach 3200 units/s at
  // the 0.02 s step before Box2D clamps them, and objects of 3 to 300 units are the 0.1 to
  // 10 m that Box2D handles best.
  static constexpr float kUnitsPerMetre = 32.0f;

  explicit Physics(World& world);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  void beforeStep();         // moved and rescaled colliders and bodies into Box2D
  void step(float seconds);  // one fixed step; dynamic and kinematic bodies write their positions back
  void deliverContacts();    // the step's enter, stay and leave notifications

  // ---- queries: colliders in play whose object's layer is in `mask`, triggers included ----
  // The first collider (earliest in play) that the circle touches, or null.
  Collider2D* overlapCircle(Vec2 centre, float radius, LayerMask mask);
  // Every collider the circle touches, earliest in play first.
  std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  // The nearest collider along the segment. A cast that starts inside a collider hits it at its
  // start, so a zero-length cast tells whether a point lies inside something.
  RaycastHit lineCast(Vec2 from, Vec2 to, LayerMask mask);
  // The same along `direction` (any length; normalised) for `distance` world units.
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

  // ---- used by the physics components ----
  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);
  // What code changed, for the next sync to look at (it looks at nothing else): a transform
  // set on an object reaches the bodies and colliders of everything under it too. A move alone
  // (`reshapes` false) leaves the outline of a collider on its own body's object as it was.
  void transformChanged(const GameObject& object, bool reshapes);
  void layerChanged(const GameObject& object);
  void bodyChanged(const Rigidbody2D& body);
  void colliderChanged(const Collider2D& collider);

 private:
  std::unique_ptr<PhysicsState> state_;
};

}  // namespace engine
