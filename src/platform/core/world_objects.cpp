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

// The objects of a subtree that are in play, parents first. Nothing runs while they are listed,
// so the children are walked in place, without a copy of each list.
void listInPlay(GameObject& object, std::vector<GameObject*>& out) {
  if (object.inPlay()) out.push_back(&object);
  for (auto* child : object.children()) listInPlay(*child, out);
}
}  // namespace

bool World::MadeEarlier::operator()(const GameObject* a, const GameObject* b) const { return a->id() < b->id(); }

// ---- making ----

GameObject& World::createObjectDormant(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  object->built_ = false;
  GameObject& ref = *object;
  ref.slot_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  indexAdd(byName_, ref.name_, &ref);
  indexAdd(byTag_, ref.tag_, &ref);
  if (observer_) observer_->objectMade(ref);
  return ref;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& object = createObjectDormant(std::move(name), parent);
  object.built_ = true;
  return object;
}

void World::awaken(GameObject& root) {
  GameObject* one[] = {&root};
  awaken(one);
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

void World::forEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& fn) {
  fn(object);
  auto children = object.children_;  // fn may reparent
  for (auto* c : children) forEachInSubtree(*c, fn);
}

void World::wake(GameObject& root) {
  // Creation calls of the whole subtree first (a component may look up its siblings' children),
  // then the enable calls. The subtree is listed at the end of waking_, by index: a wake inside
  // one of these calls lists its own after it and takes them off again.
  const std::size_t first = waking_.size();
  listInPlay(root, waking_);
  const std::size_t last = waking_.size();
  for (std::size_t k = first; k < last; ++k) {
    GameObject* o = waking_[k];
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) continue;
      c.awoken_ = true;
      if (c.hooks_ & kAwake) c.awake();
    }
  }
  for (std::size_t k = first; k < last; ++k) {
    GameObject* o = waking_[k];
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_ && o->inPlay()) setLive(c, true);
    }
  }
  waking_.resize(first);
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
    o.removing_ = true;
    removals_.insert(&o);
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
    GameObject* next = *removals_.begin();
    // Parents first: removing one takes its children along.
    while (next->parent_ && next->parent_->removing_) next = next->parent_;
    removeNow(*next);
  }
}

void World::removeNow(GameObject& object) {
  auto keep = object.shared_from_this();
  // Last child first: each leaves the end of its parent's list.
  auto children = object.children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) removeNow(**it);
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
  indexRemove(byName_, object.name_, &object);
  indexRemove(byTag_, object.tag_, &object);
  compositionChanged_ = true;
  if (object.parent_) object.parent_->removeChild(&object);
  object.parent_ = nullptr;
  removals_.erase(&object);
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
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

}  // namespace engine
