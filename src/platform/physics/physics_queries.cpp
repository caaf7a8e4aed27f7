// Queries: Box2D's broad phase finds the candidates, then each is tested exactly against the
// collider's own outline (an axis-aligned box or a circle; objects do not rotate). Box2D's own
// ray cast is not used because it misses shapes that contain the start point.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.h"
#include "platform/physics/physics_state.h"

namespace engine {

namespace {

// Box2D's box of a fixture may fall short of our outline by rounding: a box that misses the
// query's by more than this cannot hold a candidate.
constexpr float kBoxSlack = b2_linearSlop;

// What a query reaches: a box around it and, for a line, the line itself. `reaches` may say
// yes to a fixture box that the query misses, never no to one it touches.
struct Reach {
  b2AABB box;
  bool line = false;
  b2Vec2 from{}, across{};  // a line's start and a vector square to it, metres

  bool reaches(b2AABB fixture) const {
    fixture.lowerBound -= b2Vec2(kBoxSlack, kBoxSlack);
    fixture.upperBound += b2Vec2(kBoxSlack, kBoxSlack);
    if (!b2TestOverlap(fixture, box)) return false;
    if (!line) return true;
    // The line's own axis, as Box2D's tree tests its ray casts against its boxes.
    const b2Vec2 centre = fixture.GetCenter(), half = fixture.GetExtents();
    return b2Abs(b2Dot(across, from - centre)) <= b2Dot(b2Abs(across), half);
  }
};

// Hands each collider that the query reaches and whose object's layer is in the mask to
// `visit`, with the position of its body; the callers keep the earliest in play or the
// nearest, whatever the order, so nothing is collected or sorted. Most of the broad phase's
// finds lie outside the query (its boxes are enlarged): the fixture's own box, held beside the
// broad phase's entry, turns those away before anything further is read. The rest are read a
// few at a time, each step across all of them (fixture, slot, object), so that their misses in
// the cache overlap instead of following one another.
template <class Visit>
class Candidates {
 public:
  Candidates(const b2BroadPhase& phase, const Reach& reach, LayerMask mask, Visit& visit)
      : phase_(phase), reach_(reach), mask_(mask), visit_(visit) {}
  bool QueryCallback(int proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(phase_.GetUserData(proxyId));
    if (!reach_.reaches(proxy->aabb)) return true;
    found_[count_++] = proxy->fixture;
    if (count_ == kBatch) flush();
    return true;
  }
  void flush() {
    ColliderSlot* slots[kBatch];
    const GameObject* objects[kBatch];
    for (int i = 0; i < count_; ++i) slots[i] = slotOf(found_[i]);
    for (int i = 0; i < count_; ++i) objects[i] = slots[i] ? slots[i]->object : nullptr;
    for (int i = 0; i < count_; ++i)
      if (objects[i] && inMask(objects[i]->layer(), mask_))
        visit_(*slots[i], toUnits(found_[i]->GetBody()->GetPosition()));
    count_ = 0;
  }

 private:
  static constexpr int kBatch = 8;
  const b2BroadPhase& phase_;
  const Reach& reach_;
  LayerMask mask_;
  Visit& visit_;
  b2Fixture* found_[kBatch];
  int count_ = 0;
};

template <class Visit>
void eachCandidate(const b2World& world, const Reach& reach, LayerMask mask, Visit visit) {
  const b2BroadPhase& phase = world.GetContactManager().m_broadPhase;
  Candidates<Visit> candidates(phase, reach, mask, visit);
  phase.Query(&candidates, reach.box);
  candidates.flush();
}

bool earlier(const ColliderSlot* x, const ColliderSlot* best) { return !best || x->id < best->id; }

// `body`: its body's position, world units.
bool touchesCircle(const ColliderSlot& slot, Vec2 body, Vec2 centre, float radius) {
  const ColliderShape& shape = slot.placement.shape;
  const Vec2 d = centre - (body + slot.placement.centre);
  if (shape.circle) {
    const float reach = shape.radius + radius;
    return d.lengthSquared() <= reach * reach;
  }
  const Vec2 outside{std::max(std::abs(d.x) - shape.halfSize.x, 0.0f),
                     std::max(std::abs(d.y) - shape.halfSize.y, 0.0f)};
  return outside.lengthSquared() <= radius * radius;
}

struct Entry {
  float t;
  Vec2 normal;
};

// Where the segment from + t·d (t in [0, 1]) first enters the outline, for a start outside it.
bool entersOutline(const ColliderSlot& slot, Vec2 body, Vec2 from, Vec2 d, Entry& entry) {
  const ColliderShape& shape = slot.placement.shape;
  const Vec2 centre = body + slot.placement.centre;
  if (shape.circle) {
    const Vec2 m = from - centre;
    const float a = d.x * d.x + d.y * d.y, b = m.x * d.x + m.y * d.y;
    const float c = m.lengthSquared() - shape.radius * shape.radius;
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    const Vec2 n = from + d * t - centre;
    const float length = n.length();
    entry = {t, length > 0 ? n * (1 / length) : Vec2{}};
    return true;
  }
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  Vec2 normal{};
  const float starts[2] = {from.x, from.y}, steps[2] = {d.x, d.y};
  const float lows[2] = {centre.x - shape.halfSize.x, centre.y - shape.halfSize.y};
  const float highs[2] = {centre.x + shape.halfSize.x, centre.y + shape.halfSize.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (steps[axis] == 0) {
      if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
      continue;
    }
    float tLow = (lows[axis] - starts[axis]) / steps[axis], tHigh = (highs[axis] - starts[axis]) / steps[axis];
    float nLow = -1, nHigh = 1;
    if (tLow > tHigh) {
      std::swap(tLow, tHigh);
      std::swap(nLow, nHigh);
    }
    if (tLow > enter) {
      enter = tLow;
      normal = axis == 0 ? Vec2{nLow, 0} : Vec2{0, nLow};
    }
    leave = std::min(leave, tHigh);
  }
  if (enter > leave || enter < 0 || enter > 1) return false;
  entry = {enter, normal};
  return true;
}

b2AABB boundsOf(Vec2 a, Vec2 b, float margin) {
  b2AABB box;
  box.lowerBound = toMetres({std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin});
  box.upperBound = toMetres({std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin});
  return box;
}

// Touching counts; a little room keeps outlines that end exactly at the bounds among the candidates.
constexpr float kBoundsMargin = 0.01f;

Reach circleReach(Vec2 centre, float radius) { return {boundsOf(centre, centre, radius + kBoundsMargin)}; }

Reach lineReach(Vec2 from, Vec2 to) {
  const b2Vec2 start = toMetres(from), d = toMetres(to) - start;
  return {boundsOf(from, to, kBoundsMargin), true, start, b2Vec2(-d.y, d.x)};
}

}  // namespace

std::vector<Collider2D*> PhysicsState::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  radius = std::max(radius, 0.0f);
  std::vector<ColliderSlot*> found;
  eachCandidate(box2d, circleReach(centre, radius), mask, [&](ColliderSlot& slot, Vec2 body) {
    if (touchesCircle(slot, body, centre, radius)) found.push_back(&slot);
  });
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider2D*> hits;
  for (ColliderSlot* slot : found) hits.push_back(slot->collider);
  return hits;
}

Collider2D* PhysicsState::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
  radius = std::max(radius, 0.0f);
  ColliderSlot* first = nullptr;
  eachCandidate(box2d, circleReach(centre, radius), mask, [&](ColliderSlot& slot, Vec2 body) {
    if (earlier(&slot, first) && touchesCircle(slot, body, centre, radius)) first = &slot;
  });
  return first ? first->collider : nullptr;
}

RaycastHit PhysicsState::lineCast(Vec2 from, Vec2 to, LayerMask mask) {
  const Vec2 d = to - from;
  const float length = d.length();
  // The earliest collider holding the start wins; else the nearest entry, the earliest at a tie.
  ColliderSlot* inside = nullptr;
  ColliderSlot* entered = nullptr;
  Entry nearest{};
  eachCandidate(box2d, lineReach(from, to), mask, [&](ColliderSlot& slot, Vec2 body) {
    if (touchesCircle(slot, body, from, 0)) {
      if (earlier(&slot, inside)) inside = &slot;
      return;
    }
    if (inside || length == 0) return;
    Entry entry;
    if (!entersOutline(slot, body, from, d, entry)) return;
    if (!entered || entry.t < nearest.t || (entry.t == nearest.t && slot.id < entered->id)) {
      entered = &slot;
      nearest = entry;
    }
  });
  RaycastHit hit;
  if (inside) {
    hit.collider = inside->collider;
    hit.point = from;
    hit.normal = length > 0 ? -d * (1 / length) : Vec2{};
    return hit;
  }
  if (!entered) return hit;
  hit.collider = entered->collider;
  hit.fraction = nearest.t;
  hit.normal = nearest.normal;
  hit.point = from + d * hit.fraction;
  hit.distance = hit.fraction * length;
  return hit;
}

// ---- Physics: the public queries ----

Collider2D* Physics::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
  return state_->overlapCircle(centre, radius, mask);
}

std::vector<Collider2D*> Physics::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  return state_->overlapCircleAll(centre, radius, mask);
}

RaycastHit Physics::lineCast(Vec2 from, Vec2 to, LayerMask mask) { return state_->lineCast(from, to, mask); }

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  const float length = direction.length();
  if (length == 0 || distance <= 0) return state_->lineCast(origin, origin, mask);
  return state_->lineCast(origin, origin + direction * (distance / length), mask);
}

}  // namespace engine
