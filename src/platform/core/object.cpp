/*
 * Keeps an object's own state and its place in the tree, and tells the world or its physics about
 * changes that matter to them. World position, world scale and being in play are worked out by
 * walking up the parents on each call, so a change to a parent shows in its children at once.
 * Setters store the new state before they notify, so whoever is told reads current values.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(&world),
      id_(id),
      name_(std::move(name)),
      components_(MemberAllocator<std::unique_ptr<Component>>(world.storage())) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  std::string old = std::exchange(name_, std::move(name));
  world_->nameChanged(*this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::exchange(tag_, std::move(tag));
  world_->tagChanged(*this, old);
}

void GameObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (physicsLinks_) world_->physics().layerChanged(*this);
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  // The object's own flag changes whether it is in play only when its ancestors are in play; under
  // an inactive parent it is just stored.
  bool parentInPlay = !parent_ || parent_->inPlay();
  active_ = active;
  if (parentInPlay && built_) world_->activityChanged(*this);
}

bool GameObject::inPlay() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || !o->built_) return false;
  return true;
}

bool GameObject::runsWhilePaused() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->runsWhilePaused_) return true;
  return false;
}

bool GameObject::persistent() const {
  const GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r->persistent_;
}

void GameObject::markPersistent() {
  // persistent() reads the root's flag, so a mark left on a child would have no effect.
  if (parent_) setParent(nullptr, true);
  persistent_ = true;
}

Vec3 GameObject::worldScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  Vec3 base = parent_->position();
  Vec3 s = parent_->worldScale();
  // With a parent at x 10 and world scale 2, a local x of 3 gives 16.
  return {base.x + localPosition_.x * s.x, base.y + localPosition_.y * s.y, base.z + localPosition_.z * s.z};
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) return setLocalPosition(world);
  Vec3 base = parent_->position();
  Vec3 s = parent_->worldScale();
  // Undoes position(): 16 under that parent gives (16 - 10) / 2 = 3. On an axis scaled to 0 every
  // local value lands on the parent, so 0 is stored.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  setLocalPosition({div(world.x - base.x, s.x), div(world.y - base.y, s.y), div(world.z - base.z, s.z)});
}

void GameObject::setLocalPosition(Vec3 local) {
  localPosition_ = local;
  transformSet(false);
}

void GameObject::setLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  transformSet(true);
}

// Physics looks only at what it is told of: the bodies and colliders of this object and of
// everything under it, which move with it.
void GameObject::transformSet(bool reshapes) {
  transformVersion_ = world_->nextTransformVersion();
  // An object without links still reports when it has children, since they may have colliders that
  // move with it.
  if (physicsLinks_ || !children_.empty()) world_->physics().transformChanged(*this, reshapes);
}

// Versions come from one clock, so the newest along the chain changes with any change on it,
// also when the object moves under a parent changed less often than its last one.
std::uint64_t GameObject::transformStamp() const {
  std::uint64_t stamp = 0;
  for (const GameObject* o = this; o; o = o->parent_) stamp = std::max(stamp, o->transformVersion_);
  return stamp;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own subtree
  // Both are read before the links change, because they depend on the old parent.
  bool wasInPlay = inPlay();
  Vec3 worldPos = position();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Only the position is kept; the world scale follows the new parent.
  if (keepWorldPosition) setPosition(worldPos);
  transformSet(true);  // colliders may now belong to another body
  if (built_ && wasInPlay != inPlay()) world_->activityChanged(*this);
}

void GameObject::removeChild(GameObject* child) {
  // From the back: removal takes children last first.
  auto it = std::find(children_.rbegin(), children_.rend(), child);
  // A reverse iterator's base is one past its element, so for a child at index 2 the step to the
  // next one gives base 2, the child itself.
  if (it != children_.rend()) children_.erase(std::next(it).base());
}

// Takes the first child that matches each part and never goes back to try a later one of the same
// name. An empty path gives null, and a trailing slash is ignored.
GameObject* GameObject::findChild(std::string_view nameOrPath) const {
  const GameObject* at = this;
  while (!nameOrPath.empty()) {
    auto slash = nameOrPath.find('/');
    std::string_view part = nameOrPath.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::root() {
  GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  // Counts the siblings of the same name: three called Arrow under Room give Room/Arrow[0] to
  // Room/Arrow[2], a single one just Room/Arrow.
  int index = 0, same = 0;
  for (auto* s : parent_->children_) {
    if (s->name_ != name_) continue;
    if (s == this) index = same;
    ++same;
  }
  std::string out = parent_->path();
  out.append("/").append(name_);
  if (same > 1) out.append("[").append(std::to_string(index)).append("]");
  return out;
}

// A registered type's hooks replace the ones passed in, which count only when no type is found.
// The owner, world, type and hooks are set before the world hears of the component. The returned
// reference stays valid when the list grows, as only the pointers move.
Component& GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo* type, unsigned hooks) {
  Component& c = *component;
  c.object_ = this;
  c.world_ = world_;
  if (!type) type = world_->registry().find(std::type_index(typeid(c)));
  c.type_ = type;
  c.hooks_ = type ? type->hooks : hooks;
  components_.push_back(std::move(component));
  world_->componentAdded(c);
  return c;
}

}  // namespace engine
