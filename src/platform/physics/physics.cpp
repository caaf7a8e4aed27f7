/*
 * Keeps game objects and their Box2D bodies in agreement around a fixed step. A collider's fixture
 * hangs on the nearest registered rigid body at or above its object, or else on a static body made
 * for that object. A step syncs code's changes in, solves, writes positions and velocities back,
 * then looks for kinematic trigger overlaps. Notifications wait for deliverContacts, except the
 * leaves caused by removing a collider, which go out at once. Transform stamps tell a move by code
 * from the solver's own write, so whatever copies a position either way must record the stamp too.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_state.h"
#include "platform/core/world.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D needs some size; smaller outlines (a zero size, a zero scale) are held at this.
constexpr float kSmallestHalfSize = b2_linearSlop;

b2BodyType box2dType(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// Sync compares Box2D's mass with this value, not the raw field, so a body with mass 0 settles at
// 1 instead of looking changed in every step.
float effectiveMass(const Rigidbody2D& body) { return body.mass > 0 ? body.mass : 1.0f; }

// Where `object`'s origin lies from that of `base`, its ancestor or itself, composed from local
// values so that it does not drift while both move.
Vec2 offsetWithin(const GameObject& object, const GameObject& base) {
  Vec2 offset{};
  // Each local position is scaled by its parent's world scale: a child at local x 10 under a
  // parent of scale 2 adds 20. When object and base are the same, the result is zero.
  for (const GameObject* o = &object; o && o != &base; o = o->parent()) {
    const Vec3 scale = o->parent() ? o->parent()->worldScale() : Vec3{1, 1, 1};
    offset = offset + Vec2{o->localPosition().x * scale.x, o->localPosition().y * scale.y};
  }
  return offset;
}

// Box2D rounds polygons by a skin; the core is shrunk by it so the outline keeps its size.
const b2Shape& shapeFor(const Placement& placement, b2PolygonShape& box, b2CircleShape& circle) {
  const b2Vec2 centre = toMetres(placement.centre);
  if (placement.shape.circle) {
    circle.m_p = centre;
    circle.m_radius = std::max(placement.shape.radius / Physics::kUnitsPerMetre, kSmallestHalfSize);
    return circle;
  }
  const b2Vec2 half = toMetres(placement.shape.halfSize);
  // A half size of 16 units is 0.5 m; with Box2D's usual 0.01 m skin the core becomes 0.49 m. The
  // max also keeps a thin box from turning negative once the skin is taken off.
  box.SetAsBox(std::max(half.x - b2_polygonRadius, kSmallestHalfSize),
               std::max(half.y - b2_polygonRadius, kSmallestHalfSize), centre, 0);
  return box;
}

// Overwrites the shape inside a live fixture, which leaves Box2D's broad phase and the body's mass
// data stale. The caller must mark the owner as reshaped so that the end of sync refits both.
void reshape(b2Fixture& fixture, const Placement& placement) {
  b2PolygonShape box;
  b2CircleShape circle;
  shapeFor(placement, box, circle);
  if (fixture.GetType() == b2Shape::e_circle)
    *static_cast<b2CircleShape*>(fixture.GetShape()) = circle;
  else
    *static_cast<b2PolygonShape*>(fixture.GetShape()) = box;
}

// Moves the last element into the gap, so removal does not keep the list's order and nothing may
// rely on it. An item that is not in the list is ignored.
template <class T>
void eraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](auto& p) { return p.get() == item; });
  if (it == list.end()) return;
  std::swap(*it, list.back());
  list.pop_back();
}

}  // namespace

// ---- Physics: the world's view ----

Physics::Physics(World& world) : state_(std::make_unique<PhysicsState>(world)) {}
Physics::~Physics() = default;

void Physics::beforeStep() { state_->sync(); }

void Physics::step(float seconds) {
  PhysicsState& s = *state_;
  s.sync();  // what the physics-step calls changed
  // Read from the settings again in each step, so a change of gravity takes effect without
  // rebuilding anything.
  s.box2d.SetGravity(toMetres(s.world.settings().gravity));
  s.box2d.Step(seconds, kVelocityIterations, kPositionIterations);
  s.writeBack();
  // Comes after the solver so that overlaps are tested where the step left the bodies.
  s.findKinematicTriggers(seconds);
}

void Physics::deliverContacts() { state_->deliver(); }

void Physics::addBody(Rigidbody2D& body) { state_->addBody(body); }
void Physics::removeBody(Rigidbody2D& body) { state_->removeBody(body); }
void Physics::addCollider(Collider2D& collider) { state_->addCollider(collider); }
void Physics::removeCollider(Collider2D& collider) { state_->removeCollider(collider); }

// ---- the state ----

PhysicsState::PhysicsState(World& w) : world(w), filter(w), recorder(*this), box2d(b2Vec2(0, 0)) {
  box2d.SetContactFilter(&filter);
  box2d.SetContactListener(&recorder);
  // A sleeping body would not notice a platform or wall moved by code.
  box2d.SetAllowSleeping(false);
}

PhysicsState::~PhysicsState() = default;

// The layer checks come first, so an invalid layer collides with nothing and is not passed to the
// settings.
bool PhysicsState::layersCollide(int a, int b) const {
  return validLayer(a) && validLayer(b) && world.settings().layersCollide(a, b);
}

void PhysicsState::addBody(Rigidbody2D& rb) {
  if (rb.slot_) return;
  GameObject& object = rb.gameObject();
  auto slot = std::make_unique<BodySlot>();
  slot->rigidbody = &rb;
  slot->object = &object;
  // The flag wins over the type here, and is then derived from it, so the two fields agree before
  // the slot remembers them for later comparison.
  if (rb.isKinematic) rb.bodyType = RigidbodyType2D::Kinematic;
  rb.isKinematic = rb.bodyType == RigidbodyType2D::Kinematic;
  slot->type = rb.bodyType;
  slot->isKinematic = rb.isKinematic;
  if (rb.mass <= 0) world.log().warning("Rigidbody2D mass must be positive; using 1", object.name());
  if (rb.linearDrag < 0) world.log().warning("Rigidbody2D linearDrag must not be negative; using 0", object.name());

  b2BodyDef def;
  def.type = box2dType(rb.bodyType);
  def.position = toMetres(object.position().xy());
  def.linearVelocity = toMetres(rb.velocity_);
  def.gravityScale = rb.gravityScale;
  def.linearDamping = std::max(rb.linearDrag, 0.0f);
  def.fixedRotation = true;
  slot->body = box2d.CreateBody(&def);
  // Remembers the transform the body was made from; otherwise the next sync would take the
  // starting position for a move.
  slot->stamp = object.transformStamp();
  rb.body_ = slot->body;
  rb.slot_ = slot.get();
  applyMass(*slot);
  // Box2D ignores a force on a body that is not dynamic, but the pending force is cleared in that
  // case too, so it cannot turn up later.
  if (rb.pendingForce_ != Vec2{}) {
    slot->body->ApplyForceToCenter(toMetres(rb.pendingForce_), true);
    rb.pendingForce_ = {};
  }
  bodies.push_back(std::move(slot));
  // Must follow the setting of rb.slot_, because ownerFor passes over rigid bodies without a slot
  // and the colliders would stay where they were.
  claimColliders(object);
}

void PhysicsState::removeBody(Rigidbody2D& rb) {
  BodySlot* slot = rb.slot_;
  if (!slot) return;
  // Saved before the Box2D body is destroyed, so that adding the rigid body again starts it with
  // this velocity.
  rb.velocity_ = toUnits(slot->body->GetLinearVelocity());
  // Its colliders wait for the next sync, which moves those still in play onto the next body
  // up or a static one; those leaving play go before then.
  for (ColliderSlot* c : slot->colliders) {
    // The proxy has to go while its fixture is still set, since refreshStill reads the fixture of
    // any collider with a proxy. The body takes the fixtures with it below.
    delistStill(*c);
    c->fixture = nullptr;
    c->owner = nullptr;
  }
  box2d.DestroyBody(slot->body);  // ends its Box2D contacts (the recorder drops them)
  rb.body_ = nullptr;
  rb.slot_ = nullptr;
  eraseOwned(bodies, slot);
}

void PhysicsState::addCollider(Collider2D& collider) {
  if (collider.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &collider;
  slot->object = &collider.gameObject();
  // Ids rise and are not reused, so a prepared notice can tell a collider that left from a new one
  // at the same address.
  slot->id = nextId++;
  collider.slot_ = slot.get();
  byId[slot->id] = slot.get();
  ColliderSlot& added = *slot;
  colliders.push_back(std::move(slot));
  attach(added);
}

void PhysicsState::removeCollider(Collider2D& collider) {
  ColliderSlot* slot = collider.slot_;
  if (!slot) return;
  // Makes notices prepared before this removal look their receiver up by id instead of trusting
  // its pointer.
  ++departures;
  // Taken while the slot still has its owner, because a notice names the other side's rigid body.
  std::vector<Notice> leaves = endContactsOf(*slot);
  if (slot->fixture) slot->fixture->GetUserData().pointer = 0;  // Box2D's goodbyes are not ours
  if (slot->owner) detach(*slot);
  byId.erase(slot->id);
  collider.slot_ = nullptr;
  eraseOwned(colliders, slot);
  // The leaves go out last, when the lists are consistent again, since a handler may remove
  // further colliders. That raises departures past this value, and the remaining leaves then check
  // that their receiver is still there.
  const std::uint64_t now = departures;
  for (const Notice& leave : leaves) send(leave, ContactPhase::Exit, now);
}

// A rigid body without a slot is passed over, so the search goes on to the next ancestor. The
// fallback creates a static body if the object has none yet.
BodySlot* PhysicsState::ownerFor(const Collider2D& collider) {
  for (GameObject* o = &collider.gameObject(); o; o = o->parent())
    for (auto& component : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->slot_) return rb->slot_;
  return &staticBodyFor(collider.gameObject());
}

// Colliders on the same object share one static body, found by the object's address. It lasts
// until detach takes its last collider away.
BodySlot& PhysicsState::staticBodyFor(GameObject& object) {
  if (auto it = staticBodies.find(&object); it != staticBodies.end()) return *it->second;
  auto slot = std::make_unique<BodySlot>();
  slot->object = &object;
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toMetres(object.position().xy());
  slot->body = box2d.CreateBody(&def);
  slot->stamp = object.transformStamp();
  BodySlot& made = *slot;
  staticBodies[&object] = &made;
  bodies.push_back(std::move(slot));
  return made;
}

void PhysicsState::destroyBody(BodySlot& slot) {
  // The map entry goes first, because the slot that holds its key is freed by eraseOwned at the
  // end.
  staticBodies.erase(slot.object);
  box2d.DestroyBody(slot.body);
  eraseOwned(bodies, &slot);
}

// Needs slot.owner to be set, as the base offset is measured from the owner's object.
void PhysicsState::measure(ColliderSlot& slot) const {
  const GameObject& object = slot.collider->gameObject();
  const Vec3 scale = object.worldScale();
  slot.scale = {scale.x, scale.y};
  slot.base = offsetWithin(object, *slot.owner->object);
}

Placement PhysicsState::placementOf(const ColliderSlot& slot, bool& valid) const {
  const Collider2D& c = *slot.collider;
  Placement p;
  p.shape = c.shapeAt(slot.scale, valid);
  p.centre = slot.base + Vec2{c.offset.x * slot.scale.x, c.offset.y * slot.scale.y};
  return p;
}

void PhysicsState::attach(ColliderSlot& slot) {
  Collider2D& c = *slot.collider;
  GameObject& object = c.gameObject();
  slot.owner = ownerFor(c);
  slot.owner->colliders.push_back(&slot);
  slot.stamp = object.transformStamp();
  slot.trigger = c.isTrigger;
  slot.layer = object.layer();
  bool valid = true;
  measure(slot);
  slot.placement = placementOf(slot, valid);
  if (!valid)
    world.log().warning(std::string(c.typeName()) + " size must be positive; using the smallest Box2D allows",
                        object.name());
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  def.shape = &shapeFor(slot.placement, box, circle);
  // Equal density lets Box2D find the centre of mass by area; applyMass then replaces the total
  // with the rigid body's own mass.
  def.density = 1;
  // No friction: bodies pressed into walls by their velocity must still slide down them.
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = slot.trigger;
  // Box2D's callbacks find the slot through this address, so a slot must not move while its
  // fixture lives; the lists hold slots by pointer for that reason.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  slot.fixture = slot.owner->body->CreateFixture(&def);
  enlistStill(slot);
  applyMass(*slot.owner);
}

// Box2D makes no contacts between two bodies that are not dynamic, so those colliders go into a
// second broad phase, searched by findKinematicTriggers. Calling this for a collider already
// listed does nothing.
void PhysicsState::enlistStill(ColliderSlot& slot) {
  if (slot.stillProxy != b2BroadPhase::e_nullProxy || !slot.fixture) return;
  if (slot.owner->body->GetType() == b2_dynamicBody) return;
  slot.stillProxy = stillPhase.CreateProxy(slot.fixture->GetAABB(0), &slot);
}

void PhysicsState::delistStill(ColliderSlot& slot) {
  if (slot.stillProxy == b2BroadPhase::e_nullProxy) return;
  while (!slot.near.empty()) removeNear(slot.near.back());
  stillPhase.DestroyProxy(slot.stillProxy);
  slot.stillProxy = b2BroadPhase::e_nullProxy;
}

void PhysicsState::refreshStill(const BodySlot& slot, b2Vec2 displacement) {
  for (ColliderSlot* c : slot.colliders)
    if (c->stillProxy != b2BroadPhase::e_nullProxy)
      stillPhase.MoveProxy(c->stillProxy, c->fixture->GetAABB(0), displacement);
}

void PhysicsState::detach(ColliderSlot& slot) {
  BodySlot* owner = slot.owner;
  std::erase(owner->colliders, &slot);
  delistStill(slot);
  if (slot.fixture) owner->body->DestroyFixture(slot.fixture);
  slot.fixture = nullptr;
  slot.owner = nullptr;
  // The owner may be destroyed here, so a caller must not use a static owner after detach.
  if (!owner->rigidbody && owner->colliders.empty())
    destroyBody(*owner);
  else
    applyMass(*owner);
}

// On true, attach has already measured the collider afresh and recorded its stamp, so the caller
// has nothing left to update.
bool PhysicsState::rehome(ColliderSlot& slot) {
  BodySlot* owner = ownerFor(*slot.collider);
  if (owner == slot.owner) return false;
  detach(slot);  // the contacts it ends begin again in the next step; delivery sees them stay
  attach(slot);
  return true;
}

// Colliders under a nearer rigid body find the same owner as before and stay put. Those without an
// owner are left for the next sync to attach.
void PhysicsState::claimColliders(GameObject& object) {
  for (auto& component : object.components())
    if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->slot_ && c->slot_->owner) rehome(*c->slot_);
  for (GameObject* child : object.children()) claimColliders(*child);
}

void PhysicsState::applyMass(BodySlot& slot) {
  if (!slot.rigidbody || slot.body->GetType() != b2_dynamicBody) return;
  // Resetting first matters, as it would otherwise undo the mass set below. A box of 64 by 32
  // units is about 2 by 1 m and weighs about 2 at density 1; with a rigid body mass of 5 it ends
  // at 5.
  slot.body->ResetMassData();  // the centre from the colliders
  b2MassData data;
  slot.body->GetMassData(&data);
  data.mass = effectiveMass(*slot.rigidbody);
  slot.body->SetMassData(&data);
}

void PhysicsState::sync() {
  // Bodies go first, so their types and positions are current when colliders are attached or moved
  // between them.
  for (auto& body : bodies) syncBody(*body);
  // Colliders may move between bodies here, which can make and drop static bodies.
  for (std::size_t i = 0; i < colliders.size(); ++i) syncCollider(*colliders[i]);
  // Done once per body after all its colliders, so several reshaped colliders cost a single refit.
  for (auto& body : bodies) {
    if (!body->reshaped) continue;
    body->reshaped = false;
    body->body->SetTransform(body->body->GetPosition(), 0);  // refits the broad phase
    refreshStill(*body, b2Vec2_zero);
    applyMass(*body);
  }
}

void PhysicsState::syncBody(BodySlot& slot) {
  b2Body& body = *slot.body;
  if (Rigidbody2D* rb = slot.rigidbody) {
    // Whichever field differs from the last sync wins, and isKinematic wins when both do. Clearing
    // the flag gives Dynamic, even on a body that was Static before the flag was set.
    if (rb->isKinematic != slot.isKinematic)
      rb->bodyType = rb->isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    else if (rb->bodyType != slot.type)
      rb->isKinematic = rb->bodyType == RigidbodyType2D::Kinematic;
    if (rb->bodyType != slot.type) {
      body.SetType(box2dType(rb->bodyType));
      // Box2D would look for the new type's contacts a step late; a transform set brings it forward.
      body.SetTransform(body.GetPosition(), 0);
      // Whether a collider belongs in the second broad phase depends on the body's type: one
      // turned dynamic is left out, one turned kinematic or static is put in.
      for (ColliderSlot* c : slot.colliders) {
        delistStill(*c);
        enlistStill(*c);
      }
      applyMass(slot);
    }
    slot.type = rb->bodyType;
    slot.isKinematic = rb->isKinematic;
    if (body.GetGravityScale() != rb->gravityScale) body.SetGravityScale(rb->gravityScale);
    const float drag = std::max(rb->linearDrag, 0.0f);
    if (body.GetLinearDamping() != drag) body.SetLinearDamping(drag);
    if (body.GetType() == b2_dynamicBody && body.GetMass() != effectiveMass(*rb)) applyMass(slot);
  }
  const std::uint64_t stamp = slot.object->transformStamp();
  // With no move by code, the solver's own position stands.
  if (stamp == slot.stamp) return;
  slot.stamp = stamp;
  body.SetTransform(toMetres(slot.object->position().xy()), 0);
  if (body.GetType() == b2_staticBody) refreshStill(slot, b2Vec2_zero);  // kinematic ones after the step
}

void PhysicsState::syncCollider(ColliderSlot& slot) {
  if (!slot.owner) {  // its body went while it stayed in play
    attach(slot);
    return;
  }
  Collider2D& c = *slot.collider;
  const GameObject& object = c.gameObject();
  const std::uint64_t stamp = object.transformStamp();
  if (stamp != slot.stamp) {
    slot.stamp = stamp;
    if (rehome(slot)) return;  // reparented under another body, or out from under one
    measure(slot);
  }
  if (c.isTrigger != slot.trigger) {  // a new fixture, so its contacts end and begin as the new kind
    detach(slot);
    attach(slot);
    return;
  }
  bool valid = true;
  const Placement placement = placementOf(slot, valid);
  // The centre is relative to the owning body, so moving body and collider together leaves the
  // placement equal and the fixture untouched.
  if (placement != slot.placement) {
    slot.placement = placement;
    reshape(*slot.fixture, placement);  // in place: its contacts go on
    slot.owner->reshaped = true;
  }
  if (object.layer() != slot.layer) {
    slot.layer = object.layer();
    // Makes Box2D ask the layer filter again about contacts it already holds.
    slot.fixture->Refilter();
  }
}

void PhysicsState::writeBack() {
  for (auto& slot : bodies) {
    if (!slot->rigidbody || slot->body->GetType() == b2_staticBody) continue;
    slot->rigidbody->velocity_ = toUnits(slot->body->GetLinearVelocity());
    const Vec2 p = toUnits(slot->body->GetPosition());
    const Vec3 now = slot->object->position();
    // The scale of 32 is a power of two, so 100 units become 3.125 m and return as exactly 100. A
    // body at rest therefore compares equal and its transform is not written. The object's z is
    // kept.
    if (p.x != now.x || p.y != now.y) slot->object->setPosition({p.x, p.y, now.z});
    // Our own write is not a move by code.
    slot->stamp = slot->object->transformStamp();
    // Colliders on child objects moved along with the body; without this the next sync would look
    // for their owner and measure them again.
    for (ColliderSlot* c : slot->colliders) c->stamp = c->collider->gameObject().transformStamp();
  }
}

}  // namespace engine
