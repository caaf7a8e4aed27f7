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

class CandidateList final : public b2QueryCallback {
 public:
  explicit CandidateList(LayerMask mask) : mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderSlot* slot = slotOf(fixture);
    if (slot && inMask(slot->collider->gameObject().layer(), mask_)) found.push_back(slot);
    return true;
  }
  std::vector<ColliderSlot*> found;

 private:
  LayerMask mask_;
};

Vec2 worldCentre(const ColliderSlot& slot) { return toUnits(slot.owner->body->GetPosition()) + slot.placement.centre; }

bool touchesCircle(const ColliderSlot& slot, Vec2 centre, float radius) {
  const ColliderShape& shape = slot.placement.shape;
  const Vec2 d = centre - worldCentre(slot);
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
bool entersOutline(const ColliderSlot& slot, Vec2 from, Vec2 d, Entry& entry) {
  const ColliderShape& shape = slot.placement.shape;
  const Vec2 centre = worldCentre(slot);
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

}  // namespace

std::vector<ColliderSlot*> PhysicsState::candidates(const b2AABB& box, LayerMask mask) {
  CandidateList list(mask);
  box2d.QueryAABB(&list, box);
  std::sort(list.found.begin(), list.found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  return std::move(list.found);
}

std::vector<Collider2D*> PhysicsState::overlapCircleAll(Vec2 centre, float radius, LayerMask mask, bool firstOnly) {
  radius = std::max(radius, 0.0f);
  std::vector<Collider2D*> hits;
  for (ColliderSlot* slot : candidates(boundsOf(centre, centre, radius + kBoundsMargin), mask)) {
    if (!touchesCircle(*slot, centre, radius)) continue;
    hits.push_back(slot->collider);
    if (firstOnly) break;
  }
  return hits;
}

RaycastHit PhysicsState::lineCast(Vec2 from, Vec2 to, LayerMask mask) {
  const Vec2 d = to - from;
  const float length = d.length();
  const auto found = candidates(boundsOf(from, to, kBoundsMargin), mask);
  RaycastHit hit;
  for (ColliderSlot* slot : found)
    if (touchesCircle(*slot, from, 0)) {
      hit.collider = slot->collider;
      hit.point = from;
      hit.normal = length > 0 ? -d * (1 / length) : Vec2{};
      return hit;
    }
  if (length == 0) return hit;
  for (ColliderSlot* slot : found) {
    Entry entry;
    if (!entersOutline(*slot, from, d, entry) || (hit.collider && entry.t >= hit.fraction)) continue;
    hit.collider = slot->collider;
    hit.fraction = entry.t;
    hit.normal = entry.normal;
  }
  if (hit.collider) {
    hit.point = from + d * hit.fraction;
    hit.distance = hit.fraction * length;
  }
  return hit;
}

// ---- Physics: the public queries ----

Collider2D* Physics::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
  auto hits = state_->overlapCircleAll(centre, radius, mask, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  return state_->overlapCircleAll(centre, radius, mask, false);
}

RaycastHit Physics::lineCast(Vec2 from, Vec2 to, LayerMask mask) { return state_->lineCast(from, to, mask); }

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  const float length = direction.length();
  if (length == 0 || distance <= 0) return state_->lineCast(origin, origin, mask);
  return state_->lineCast(origin, origin + direction * (distance / length), mask);
}

}  // namespace engine
