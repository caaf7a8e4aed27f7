// Contacts: Box2D's begin and end calls and our own pass over trigger pairs Box2D leaves out
// only mark pairs; after the step every pair is compared with what its sides were told, and
// enter, stay and leave go out then. Keeping state per pair (not per Box2D contact) means a
// fixture rebuilt or moved to another body mid-touch reads as a stay, not a leave and an enter.
#include <algorithm>
#include <iterator>

#include "platform/core/object.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/one_way_platform.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/core/world_observer.h"

namespace engine {

namespace {

// Components of unregistered types (made in code) may declare anything.
unsigned hooksOf(const Component& c) { return c.type() ? c.type()->hooks : ~0u; }
bool wants(const Component& c, unsigned hook) { return hooksOf(c) & hook; }

// Brings the cache up to the object's components: only those added since the last look are read.
const ObjectHooks& refreshed(ObjectHooks& cache, const GameObject& object) {
  if (cache.objectId != object.id()) cache = {object.id()};
  const auto& components = object.components();
  for (; cache.seen < components.size(); ++cache.seen) {
    const Component& c = *components[cache.seen];
    cache.hooks |= hooksOf(c);
    cache.oneWay = cache.oneWay || dynamic_cast<const OneWayPlatform*>(&c);
  }
  return cache;
}

void call(Component& c, ContactPhase phase, bool trigger, Collider2D& other, const Collision2D& collision) {
  if (trigger) {
    switch (phase) {
      case ContactPhase::Enter: c.onTriggerEnter(other); break;
      case ContactPhase::Stay: c.onTriggerStay(other); break;
      case ContactPhase::Exit: c.onTriggerExit(other); break;
    }
    return;
  }
  switch (phase) {
    case ContactPhase::Enter: c.onCollisionEnter(collision); break;
    case ContactPhase::Stay: c.onCollisionStay(collision); break;
    case ContactPhase::Exit: c.onCollisionExit(collision); break;
  }
}

// The objects told of a collider's contacts: its own, and its body's when that is another.
GameObject* bodyObjectOf(const ColliderSlot& slot) {
  if (!slot.owner || !slot.owner->rigidbody) return nullptr;
  GameObject* object = slot.owner->object;
  return object == slot.object ? nullptr : object;
}

bool listens(ColliderSlot& slot, unsigned hook) {
  if (refreshed(slot.ownHooks, *slot.object).hooks & hook) return true;
  const GameObject* body = bodyObjectOf(slot);
  return body && (refreshed(slot.bodyHooks, *body).hooks & hook);
}

Vec2 velocityOf(const ColliderSlot& slot) {
  return slot.owner ? toUnits(slot.owner->body->GetLinearVelocity()) : Vec2{};
}

// The run's observer hears a pair's enter and leave once (not each side, not every stay).
void tellObserver(World& world, bool trigger, bool enter, const Collider2D* a, const Collider2D* b) {
  WorldObserver* observer = world.observer();
  if (!observer || !a || !b) return;
  observer->contact(trigger ? (enter ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit)
                            : (enter ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit),
                    *a, *b);
}

PairKey keyOf(const ColliderSlot& x, const ColliderSlot& y, bool trigger) {
  return x.id < y.id ? PairKey{x.id, y.id, trigger} : PairKey{y.id, x.id, trigger};
}

// Takes the still broad phase's new pairs that a step after this one must test.
struct NearFinder {
  PhysicsState& state;
  void AddPair(void* a, void* b) {
    auto& x = *static_cast<ColliderSlot*>(a);
    auto& y = *static_cast<ColliderSlot*>(b);
    if (x.owner == y.owner || (!x.trigger && !y.trigger)) return;
    if (x.owner->body->GetType() != b2_kinematicBody && y.owner->body->GetType() != b2_kinematicBody) return;
    state.addNear(x, y);
  }
};

bool touching(const PhysicsState& state, const ColliderSlot& x, const ColliderSlot& y) {
  if (!state.layersCollide(x.layer, y.layer)) return false;
  // Box2D's exact test is costly; outlines whose boxes are apart cannot overlap.
  if (!b2TestOverlap(x.fixture->GetAABB(0), y.fixture->GetAABB(0))) return false;
  return b2TestOverlap(x.fixture->GetShape(), 0, y.fixture->GetShape(), 0, x.owner->body->GetTransform(),
                       y.owner->body->GetTransform());
}

}  // namespace

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderSlot* x = slotOf(a);
  const ColliderSlot* y = slotOf(b);
  return x && y && validLayer(x->layer) && validLayer(y->layer) && world_.settings().layersCollide(x->layer, y->layer);
}

void ContactRecorder::BeginContact(b2Contact* contact) { state_.began(contact); }

namespace {

// Below the top by this much (or moving up faster) still passes through: more than Box2D's
// contact slop, less than any body's height.
constexpr float kOneWaySlack = 1.0f / Physics::kUnitsPerMetre;

b2AABB shapeBox(b2Fixture* fixture) {
  b2AABB box;
  fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
  return box;
}

bool passesThrough(b2Fixture* platform, b2Fixture* other) {
  ColliderSlot* slot = slotOf(platform);
  if (!slot || !refreshed(slot->ownHooks, *slot->object).oneWay) return false;
  const float rising = other->GetBody()->GetLinearVelocity().y - platform->GetBody()->GetLinearVelocity().y;
  return rising > kOneWaySlack || shapeBox(other).lowerBound.y < shapeBox(platform).upperBound.y - kOneWaySlack;
}

}  // namespace

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (passesThrough(a, b) || passesThrough(b, a)) contact->SetEnabled(false);
}
void ContactRecorder::EndContact(b2Contact* contact) { state_.ended(contact); }

Pair* PhysicsState::findPair(ColliderSlot& x, ColliderSlot& y, bool trigger) const {
  // Through the shorter list: a floor touches many colliders, each of them few.
  const bool fromX = x.pairs.size() <= y.pairs.size();
  const ColliderSlot* other = fromX ? &y : &x;
  for (Pair* pair : (fromX ? x : y).pairs)
    if (pair->trigger == trigger && (pair->a == other || pair->b == other)) return pair;
  return nullptr;
}

Pair& PhysicsState::pairOf(ColliderSlot& x, ColliderSlot& y, bool trigger) {
  if (Pair* found = findPair(x, y, trigger)) return *found;
  Pair* pair = nullptr;
  if (freePairs.empty()) {
    pair = &pairStore.emplace_back();
  } else {
    pair = freePairs.back();
    freePairs.pop_back();
    *pair = Pair{};
  }
  pair->key = keyOf(x, y, trigger);
  pair->a = x.id < y.id ? &x : &y;
  pair->b = x.id < y.id ? &y : &x;
  pair->trigger = trigger;
  pair->a->pairs.push_back(pair);
  pair->b->pairs.push_back(pair);
  newPairs.push_back(pair);
  return *pair;
}

// Its sides forget it at once; its place in the lists goes at the next delivery, so a
// delivery under way can step over it.
void PhysicsState::erasePair(Pair& pair) {
  std::erase(pair.a->pairs, &pair);
  std::erase(pair.b->pairs, &pair);
  pair.gone = true;
}

// Drops ended pairs and joins those made since the last delivery in, in key order.
void PhysicsState::admitNewPairs() {
  const auto drop = [this](Pair* pair) {
    if (pair->gone) freePairs.push_back(pair);
    return pair->gone;
  };
  std::erase_if(pairs, drop);
  std::erase_if(newPairs, drop);
  if (newPairs.empty()) return;
  const auto byKey = [](const Pair* x, const Pair* y) { return x->key < y->key; };
  std::sort(newPairs.begin(), newPairs.end(), byKey);
  mergedPairs.clear();
  std::merge(pairs.begin(), pairs.end(), newPairs.begin(), newPairs.end(), std::back_inserter(mergedPairs), byKey);
  pairs.swap(mergedPairs);
  newPairs.clear();
}

void PhysicsState::began(b2Contact* contact) {
  ColliderSlot* x = slotOf(contact->GetFixtureA());
  ColliderSlot* y = slotOf(contact->GetFixtureB());
  if (!x || !y) return;
  Pair& pair = pairOf(*x, *y, x->trigger || y->trigger);
  pair.contact = contact;
  pair.began = true;
  if (!pair.trigger) refresh(pair);  // the moment of impact, before the solver
}

void PhysicsState::ended(b2Contact* contact) {
  ColliderSlot* x = slotOf(contact->GetFixtureA());
  ColliderSlot* y = slotOf(contact->GetFixtureB());
  if (!x || !y) return;
  Pair* pair = findPair(*x, *y, x->trigger || y->trigger);
  if (pair && pair->contact == contact) pair->contact = nullptr;
}

void PhysicsState::refresh(Pair& pair) const {
  if (pair.contact) {
    b2WorldManifold manifold;
    pair.contact->GetWorldManifold(&manifold);
    if (pair.contact->GetManifold()->pointCount > 0) {
      // Box2D's normal points from fixture A to fixture B.
      const Vec2 n{manifold.normal.x, manifold.normal.y};
      pair.normal = slotOf(pair.contact->GetFixtureA()) == pair.a ? -n : n;
      pair.point = toUnits(manifold.points[0]);
    }
  }
  pair.relativeVelocity = velocityOf(*pair.b) - velocityOf(*pair.a);
}

void PhysicsState::addNear(ColliderSlot& x, ColliderSlot& y) {
  for (std::uint32_t i : x.near)
    if (nearPairs[i].a == &y || nearPairs[i].b == &y) return;  // already paired
  const auto index = static_cast<std::uint32_t>(nearPairs.size());
  nearPairs.push_back({&x, &y, x.stillProxy, y.stillProxy});
  x.near.push_back(index);
  y.near.push_back(index);
}

void PhysicsState::removeNear(std::uint32_t index) {
  const NearPair gone = nearPairs[index];
  std::erase(gone.a->near, index);
  std::erase(gone.b->near, index);
  const auto last = static_cast<std::uint32_t>(nearPairs.size() - 1);
  if (index != last) {
    const NearPair moved = nearPairs[last];
    nearPairs[index] = moved;
    std::replace(moved.a->near.begin(), moved.a->near.end(), last, index);
    std::replace(moved.b->near.begin(), moved.b->near.end(), last, index);
  }
  nearPairs.pop_back();
}

void PhysicsState::findKinematicTriggers(float seconds) {
  ++kinematicPasses;  // what the last pass found no longer holds
  for (auto& body : bodies)
    if (body->rigidbody && body->body->GetType() == b2_kinematicBody)
      refreshStill(*body, seconds * body->body->GetLinearVelocity());
  NearFinder finder{*this};
  stillPhase.UpdatePairs(&finder);
  for (std::uint32_t i = 0; i < nearPairs.size();) {
    const NearPair near = nearPairs[i];
    if (!stillPhase.TestOverlap(near.proxyA, near.proxyB)) {
      removeNear(i);
      continue;
    }
    ++i;
    if (touching(*this, *near.a, *near.b)) pairOf(*near.a, *near.b, true).overlapPass = kinematicPasses;
  }
}

bool PhysicsState::touchingNow(const Pair& pair) const {
  return pair.contact || (pair.overlapPass != 0 && pair.overlapPass == kinematicPasses);
}

void PhysicsState::deliver() {
  admitNewPairs();
  // By index: the calls add no pairs, and those they end stay in the list, marked gone.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Pair& pair = *pairs[i];
    if (pair.gone) continue;
    const std::uint64_t before = departures;
    const bool began = std::exchange(pair.began, false);
    const bool entered = pair.enteredA || pair.enteredB;
    if (touchingNow(pair)) {
      if (!entered) tellObserver(world, pair.trigger, true, pair.a->collider, pair.b->collider);
      notifyTouching(pair, entered ? ContactPhase::Stay : ContactPhase::Enter);
    } else if (entered || began) {
      // Over: each side that heard the enter hears the leave; a touch that began and ended
      // within the step is told as both.
      refresh(pair);
      const bool toA = pair.enteredA || !entered, toB = pair.enteredB || !entered;
      const Notice forA = noticeFor(pair, true), forB = noticeFor(pair, false);
      if (!entered) tellObserver(world, forA.trigger, true, forA.receiver, forA.other);
      tellObserver(world, forA.trigger, false, forA.receiver, forA.other);
      erasePair(pair);
      if (!entered) {
        send(forA, ContactPhase::Enter, before);
        send(forB, ContactPhase::Enter, before);
      }
      if (toA) send(forA, ContactPhase::Exit, before);
      if (toB) send(forB, ContactPhase::Exit, before);
    } else {
      erasePair(pair);
    }
  }
}

void PhysicsState::notifyTouching(Pair& pair, ContactPhase phase) {
  const unsigned hook = pair.trigger ? kTrigger : kCollision;
  const bool toA = listens(*pair.a, hook), toB = listens(*pair.b, hook);
  pair.enteredA = pair.enteredB = true;
  if (!toA && !toB) return;
  if (!pair.trigger && phase == ContactPhase::Stay) refresh(pair);
  const Notice forB = noticeFor(pair, false);
  const std::uint64_t before = departures;
  if (toA) send(noticeFor(pair, true), phase, before);
  // If a side left during the call, its leave has gone out and the pair with it.
  if (toB && !pair.gone) send(forB, phase, before);
}

Notice PhysicsState::noticeFor(const Pair& pair, bool forA) const {
  const ColliderSlot& own = forA ? *pair.a : *pair.b;
  const ColliderSlot& other = forA ? *pair.b : *pair.a;
  Notice n{own.id, own.collider, other.collider, pair.trigger, {}};
  n.collision.collider = other.collider;
  n.collision.gameObject = &other.collider->gameObject();
  n.collision.rigidbody = other.owner ? other.owner->rigidbody : nullptr;
  n.collision.ownCollider = own.collider;
  n.collision.normal = forA ? pair.normal : -pair.normal;
  n.collision.point = pair.point;
  n.collision.relativeVelocity = forA ? pair.relativeVelocity : -pair.relativeVelocity;
  return n;
}

ColliderSlot* PhysicsState::stillThere(std::uint64_t id, const Collider2D* collider) const {
  auto it = byId.find(id);
  return it != byId.end() && it->second->collider == collider ? it->second : nullptr;
}

void PhysicsState::send(const Notice& notice, ContactPhase phase, std::uint64_t departuresThen) {
  // Nothing left since the notice was made: its receiver is surely there.
  ColliderSlot* receiver =
      departures == departuresThen ? notice.receiver->slot_ : stillThere(notice.receiverId, notice.receiver);
  if (!receiver) return;
  dispatch(*receiver, *notice.other, phase, notice.trigger, notice.collision);
}

void PhysicsState::dispatch(ColliderSlot& receiver, Collider2D& other, ContactPhase phase, bool trigger,
                            const Collision2D& collision) {
  const unsigned hook = trigger ? kTrigger : kCollision;
  GameObject* objects[] = {receiver.object, bodyObjectOf(receiver)};
  for (GameObject* object : objects) {
    if (!object) continue;
    // By index and checked each time: a call may add components or take the object out of play.
    for (std::size_t i = 0; i < object->components().size() && object->inPlay(); ++i) {
      Component& c = *object->components()[i];
      if (wants(c, hook)) call(c, phase, trigger, other, collision);
    }
  }
}

std::vector<Notice> PhysicsState::endContactsOf(ColliderSlot& slot) {
  std::vector<Notice> leaves;
  for (Pair* pair : slot.pairs) {
    const bool leavingIsA = pair->a == &slot;
    if (leavingIsA ? pair->enteredB : pair->enteredA) leaves.push_back(noticeFor(*pair, !leavingIsA));
    std::erase(leavingIsA ? pair->b->pairs : pair->a->pairs, pair);
    pair->gone = true;
  }
  slot.pairs.clear();
  return leaves;
}

}  // namespace engine
