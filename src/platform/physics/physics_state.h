#pragma once
// The physics module's own records, shared by its sources: physics.cpp (bodies, colliders, the
// step), physics_contacts.cpp (contact bookkeeping and delivery), physics_queries.cpp. Nothing
// outside the module includes this.
#include <box2d/box2d.h>

#include <compare>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {

class World;
struct Pair;
struct ColliderSlot;

// Exact both ways: the factor is a power of two.
inline b2Vec2 toMetres(Vec2 v) { return {v.x / Physics::kUnitsPerMetre, v.y / Physics::kUnitsPerMetre}; }
inline Vec2 toUnits(const b2Vec2& v) { return {v.x * Physics::kUnitsPerMetre, v.y * Physics::kUnitsPerMetre}; }

inline bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
inline bool inMask(int layer, LayerMask mask) { return validLayer(layer) && ((mask >> layer) & 1u); }

// A Box2D body and the object whose position it follows: a rigid body's, or the static body of
// a collider's own object when no rigid body carries it.
struct BodySlot {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: a static body made for colliders
  std::vector<ColliderSlot*> colliders;
  std::uint64_t stamp = 0;  // the object's transform stamp the body last followed
  // The rigid body's type fields as last applied, to tell which one code changed.
  RigidbodyType2D type = RigidbodyType2D::Static;
  bool isKinematic = false;
  bool reshaped = false;  // a collider's shape changed in place this sync
};

// What contact delivery asks of an object in every step, kept until a component is added to it
// (components leave an object only with the object itself).
struct ObjectHooks {
  std::uint64_t objectId = 0;  // whose: a body's object changes when the collider moves to another
  std::size_t seen = 0;        // how many of its components were looked at
  unsigned hooks = 0;          // kTrigger and kCollision among them
  bool oneWay = false;         // one of them is a OneWayPlatform
};

// Where a collider sits on its body: world units, in the body's frame.
struct Placement {
  Vec2 centre{};
  ColliderShape shape{};
  bool operator==(const Placement&) const = default;
};

struct ColliderSlot {
  Collider2D* collider = nullptr;
  std::uint64_t id = 0;        // order of entering physics; orders contacts and query results
  BodySlot* owner = nullptr;   // null while its body is gone and it waits for the next sync
  b2Fixture* fixture = nullptr;
  std::uint64_t stamp = 0;     // its object's transform stamp at the last look
  Placement placement{};
  // Its object's world scale and origin in its body's frame, as of `stamp`.
  Vec2 scale{1, 1};
  Vec2 base{};
  bool trigger = false;        // as given to Box2D
  int layer = 0;               // as given to the contact filter
  int stillProxy = b2BroadPhase::e_nullProxy;  // in the broad phase of static and kinematic bodies
  std::vector<std::uint32_t> near;  // its entries in nearPairs
  std::vector<Pair*> pairs;

  // ---- kept by contact delivery and the queries (physics_contacts.cpp, physics_queries.cpp) ----
  GameObject* object = nullptr;  // the collider's own, set as it enters physics
  ObjectHooks ownHooks;          // of `object`
  ObjectHooks bodyHooks;         // of its body's object, when that is another
};

// Two colliders of static or kinematic bodies, at least one kinematic and one a trigger, whose
// boxes in the still broad phase overlap: Box2D never pairs them, so the pass after each step
// tests these for touching.
struct NearPair {
  ColliderSlot* a;
  ColliderSlot* b;
  int proxyA, proxyB;  // theirs in the still broad phase, tested without reaching the slots
};

// Orders delivery: by the colliders' ids, a solid pair before a trigger pair of the same two.
struct PairKey {
  std::uint64_t a, b;  // collider ids, a < b
  bool trigger;
  auto operator<=>(const PairKey&) const = default;
};

// Two colliders that touch now or were told they touch.
struct Pair {
  PairKey key{};
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  bool trigger = false;
  bool gone = false;              // ended: skipped by delivery, reused after it
  b2Contact* contact = nullptr;   // Box2D's touching contact, if any
  std::uint64_t overlapPass = 0;  // the last pass over pairs Box2D leaves out that found it touching
  bool began = false;             // a touch began since the last delivery
  bool enteredA = false, enteredB = false;  // each side was told of the enter
  // The contact as a sees it: normal from b toward a; b's velocity minus a's.
  Vec2 normal{}, point{}, relativeVelocity{};
};

enum class ContactPhase { Enter, Stay, Exit };

// One side's notification, kept apart from its pair (which may be gone by then).
struct Notice {
  std::uint64_t receiverId;
  Collider2D* receiver;
  Collider2D* other;
  bool trigger;
  Collision2D collision;
};

class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const World& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const World& world_;
};

// Box2D calls these inside its step: they only record, nothing reaches game code.
class ContactRecorder final : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsState& state) : state_(state) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // Turns off, for this step, a contact with a one-way collider that the other side passes.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  PhysicsState& state_;
};

inline ColliderSlot* slotOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderSlot*>(fixture->GetUserData().pointer);
}

struct PhysicsState {
  explicit PhysicsState(World& world);
  ~PhysicsState();

  World& world;
  LayerFilter filter;
  ContactRecorder recorder;
  b2World box2d;
  std::vector<std::unique_ptr<BodySlot>> bodies;  // rigid bodies and static bodies alike
  std::unordered_map<const GameObject*, BodySlot*> staticBodies;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::unordered_map<std::uint64_t, ColliderSlot*> byId;
  // Pairs live in `pairStore` and are reused; `pairs` holds those in play by key, `newPairs`
  // those made since the last delivery, which joins them in.
  std::deque<Pair> pairStore;
  std::vector<Pair*> freePairs;
  std::vector<Pair*> pairs;
  std::vector<Pair*> newPairs;
  std::vector<Pair*> mergedPairs;  // room for joining the two, kept between deliveries
  // Colliders of static and kinematic bodies, paired as Box2D pairs its own: a collider is
  // looked at again only when it leaves its enlarged box, not in every step.
  b2BroadPhase stillPhase;
  std::vector<NearPair> nearPairs;
  std::uint64_t kinematicPasses = 0;  // passes over them so far
  std::uint64_t nextId = 1;
  std::uint64_t departures = 0;  // grows whenever a collider leaves; notices check it

  bool layersCollide(int a, int b) const;

  // ---- bodies and colliders (physics.cpp) ----
  void addBody(Rigidbody2D& rigidbody);
  void removeBody(Rigidbody2D& rigidbody);
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);
  void sync();
  void writeBack();
  BodySlot* ownerFor(const Collider2D& collider);
  BodySlot& staticBodyFor(GameObject& object);
  void destroyBody(BodySlot& slot);
  void attach(ColliderSlot& slot);
  void detach(ColliderSlot& slot);
  bool rehome(ColliderSlot& slot);
  void claimColliders(GameObject& object);
  void measure(ColliderSlot& slot) const;
  Placement placementOf(const ColliderSlot& slot, bool& valid) const;
  void syncBody(BodySlot& slot);
  void syncCollider(ColliderSlot& slot);
  void applyMass(BodySlot& slot);
  void enlistStill(ColliderSlot& slot);
  void delistStill(ColliderSlot& slot);
  void refreshStill(const BodySlot& slot, b2Vec2 displacement);
  void addNear(ColliderSlot& x, ColliderSlot& y);
  void removeNear(std::uint32_t index);

  // ---- contacts (physics_contacts.cpp) ----
  Pair* findPair(ColliderSlot& x, ColliderSlot& y, bool trigger) const;
  Pair& pairOf(ColliderSlot& x, ColliderSlot& y, bool trigger);
  void erasePair(Pair& pair);
  void admitNewPairs();
  void began(b2Contact* contact);
  void ended(b2Contact* contact);
  void refresh(Pair& pair) const;
  void findKinematicTriggers(float seconds);
  bool touchingNow(const Pair& pair) const;
  void deliver();
  void notifyTouching(Pair& pair, ContactPhase phase);
  Notice noticeFor(const Pair& pair, bool forA) const;
  void send(const Notice& notice, ContactPhase phase, std::uint64_t departuresThen);
  void dispatch(ColliderSlot& receiver, Collider2D& other, ContactPhase phase, bool trigger,
                const Collision2D& collision);
  // Ends every contact of a collider leaving physics; returns the other sides' leave notices.
  std::vector<Notice> endContactsOf(ColliderSlot& slot);
  ColliderSlot* stillThere(std::uint64_t id, const Collider2D* collider) const;

  // ---- queries (physics_queries.cpp) ----
  Collider2D* overlapCircle(Vec2 centre, float radius, LayerMask mask);
  std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  RaycastHit lineCast(Vec2 from, Vec2 to, LayerMask mask);
};

}  // namespace engine
