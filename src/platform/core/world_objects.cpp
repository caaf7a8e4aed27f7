// Making objects, bringing them into and out of play, and removing them.
#include <algorithm>

#include "platform/content/content.h"
#include "platform/core/hook_mask.h"
#include "platform/core/world.h"
#include "platform/core/world_observer.h"
#include "platform/schedule/time_tolerance.h"

namespace engine {

namespace {
// The hooks the world keeps a list of components for, one list each.
constexpr unsigned kListedHooks[] = {kUpdate, kFixedUpdate, kLateUpdate};
constexpr int listIndex(unsigned hook) { return hook == kUpdate ? 0 : hook == kFixedUpdate ? 1 : 2; }
}  // namespace

// ---- making ----

GameObject& World::createObjectDormant(std::string name, GameObject* parent) {
  auto object = std::allocate_shared<GameObject>(StorageAllocator<GameObject>(storage_), *this, std::move(name),
                                                nextObjectId_++);
  object->built_ = false;
  GameObject& ref = *object;
  ref.slot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  byName_.add(ref.name_, ref);
  byTag_.add(ref.tag_, ref);
  if (observer_) observer_->objectMade(ref);
  return ref;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& object = createObjectDormant(std::move(name), parent);
  object.built_ = true;
  return object;
}

void World::awaken(GameObject& root) {
  GameObject* roots[] = {&root};
  awaken(roots);
}

void World::awaken(std::span<GameObject* const> roots) {
  for (auto* root : roots) forEachInSubtree(*root, [](GameObject& o) { o.built_ = true; });
  for (auto* root : roots)
    if (root->inPlay()) wake(*root);
}

GameObject* World::instantiate(const Template& tmpl, Vec3 position) {
  if (!services_.content) return nullptr;
  return services_.content->instantiate(*this, tmpl, position);
}

std::vector<Component*>& World::hookList(unsigned hook) { return hookLists_[listIndex(hook)]; }

void World::componentAdded(Component& c) {
  c.order_ = nextComponentOrder_++;
  compositionChanged_ = true;
  for (unsigned hook : kListedHooks)
    if (c.hooks_ & hook) {
      auto& list = hookList(hook);
      c.hookSlots_[listIndex(hook)] = list.size();
      list.push_back(&c);
    }
  if (c.object_->inPlay()) {
    c.awoken_ = true;
    if (c.hooks_ & kAwake) c.awake();
    if (c.object_ && c.enabled_ && c.object_->inPlay()) setLive(c, true);
  }
}

// ---- in and out of play ----

void World::setLive(Component& c, bool live) {
  if (c.live_ == live) return;
  c.live_ = live;
  if (live && !c.started_ && c.pendingStartSlot_ == Component::kNotListed) {
    c.pendingStartSlot_ = pendingStarts_.size();
    pendingStarts_.push_back(&c);
  }
  if (c.hooks_ & kEnableDisable) live ? c.onEnable() : c.onDisable();
}

void World::setComponentEnabled(Component& c, bool enabled) {
  if (!c.awoken_) return;
  setLive(c, enabled && c.object_->inPlay());
}

void World::activityChanged(GameObject& object) {
  if (object.inPlay())
    wake(object);
  else
    sleep(object);
}

// The children as they are once `fn` has seen their parent (fn may reparent), kept on the world's
// walk stack instead of a copy: walks nest (a call made on the way walks again) above it.
void World::forEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& fn) {
  fn(object);
  const std::size_t from = walkStack_.size();
  walkStack_.insert(walkStack_.end(), object.children_.begin(), object.children_.end());
  const std::size_t to = walkStack_.size();
  for (std::size_t i = from; i < to; ++i) forEachInSubtree(*walkStack_[i], fn);
  walkStack_.resize(from);
}

void World::wake(GameObject& root) {
  // Creation calls of the whole subtree first (a component may look up its siblings' children),
  // then the enable calls.
  // Listed on the world's stack of woken objects: a creation call that wakes more lists above.
  const std::size_t from = wokenStack_.size();
  forEachInSubtree(root, [this](GameObject& o) {
    if (o.inPlay()) wokenStack_.push_back(&o);
  });
  const std::size_t to = wokenStack_.size();
  for (std::size_t w = from; w < to; ++w) {
    GameObject* o = wokenStack_[w];
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) continue;
      c.awoken_ = true;
      if (c.hooks_ & kAwake) c.awake();
    }
  }
  for (std::size_t w = from; w < to; ++w) {
    GameObject* o = wokenStack_[w];
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_ && o->inPlay()) setLive(c, true);
    }
  }
  wokenStack_.resize(from);
}

void World::sleep(GameObject& root) {
  forEachInSubtree(root, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      stopSequences(c);
      setLive(c, false);
    }
  });
}

// ---- removing ----

void World::destroy(GameObject& object) {
  forEachInSubtree(object, [this](GameObject& o) {
    if (o.removing_) return;
    o.removing_ = true;
    removals_.push({o.id_, o.slot_, &o});
  });
}

void World::destroyAfter(GameObject& object, float seconds) {
  timedRemovals_.push_back({object.weak_from_this(), clock_.now + seconds - reachTolerance(seconds)});
}

// The end of a frame: objects whose timed removal has come, and every object marked for removal.
void World::removeDestroyed() {
  for (std::size_t i = 0; i < timedRemovals_.size(); ++i)
    if (auto o = timedRemovals_[i].first.lock(); o && clock_.now >= timedRemovals_[i].second) destroy(*o);
  std::erase_if(timedRemovals_, [](auto& r) { return r.first.expired() || r.first.lock()->removing_; });
  while (!removals_.empty()) {
    const RemovalQueue::Entry mark = removals_.pop();
    GameObject* marked = stillHere(mark);
    if (!marked) continue;  // went with its parent
    // Parents first: removing one takes its children along.
    GameObject* next = marked;
    while (next->parent_ && next->parent_->removing_) next = next->parent_;
    removeNow(*next);
    if (next != marked && stillHere(mark)) removals_.push(mark);  // moved away by a last call
  }
}

void World::removeNow(GameObject& object) {
  auto keep = object.shared_from_this();
  // Last child first: each leaves the end of its parent's list.
  const std::size_t from = walkStack_.size();
  walkStack_.insert(walkStack_.end(), object.children_.begin(), object.children_.end());
  for (std::size_t i = walkStack_.size(); i-- > from;) removeNow(*walkStack_[i]);
  walkStack_.resize(from);
  if (observer_) observer_->objectRemoved(object);
  if (object.inPlay()) sleep(object);
  object.built_ = false;  // out of play for good: nothing it does from here wakes anything
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    stopSequences(c);
    cancelInvoke(c, {});
    if (c.awoken_ && (c.hooks_ & kDestroy)) c.onDestroy();
  }
  for (auto& c : object.components_) {
    for (unsigned hook : kListedHooks)
      if (c->hooks_ & hook) {
        hookList(hook)[c->hookSlots_[listIndex(hook)]] = nullptr;
        ++hookGaps_[listIndex(hook)];
      }
    if (c->pendingStartSlot_ != Component::kNotListed) pendingStarts_[c->pendingStartSlot_] = nullptr;
  }
  byName_.remove(object.name_, object);
  byTag_.remove(object.tag_, object);
  compositionChanged_ = true;
  if (object.parent_) object.parent_->removeChild(&object);
  object.parent_ = nullptr;
  if (object.slot_ < objects_.size() && objects_[object.slot_].get() == &object) {
    objects_[object.slot_].reset();
    ++objectGaps_;
  }
}

// Closes the gaps removals left once they outnumber the entries kept: the walk is paid for by
// the removals that made the gaps. Closing keeps the order.
void World::compact() {
  for (unsigned hook : kListedHooks) {
    auto& list = hookList(hook);
    auto& gaps = hookGaps_[listIndex(hook)];
    if (gaps * 2 <= list.size()) continue;
    gaps = 0;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[listIndex(hook)] = i;
  }
  if (objectGaps_ * 2 <= objects_.size()) return;
  objectGaps_ = 0;
  // Marks made since the removals (by a scene's creation calls) follow their objects' new places.
  removals_.forEach([this](RemovalQueue::Entry& e) { e.object = stillHere(e); });
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  removals_.forEach([this](RemovalQueue::Entry& e) { e.slot = e.object ? e.object->slot_ : objects_.size(); });
}

// The object a mark is for, or null if it has been removed since (its place is empty then, or,
// after the list closed its gaps, holds another object).
GameObject* World::stillHere(const RemovalQueue::Entry& mark) const {
  if (mark.slot >= objects_.size()) return nullptr;
  GameObject* o = objects_[mark.slot].get();
  return o && o->id_ == mark.id ? o : nullptr;
}

}  // namespace engine
