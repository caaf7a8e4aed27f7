#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content.h"
#include "platform/app/devices.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace engine {

namespace {
constexpr unsigned kListedHooks[] = {kUpdate, kFixedUpdate, kLateUpdate};
constexpr int listIndex(unsigned hook) { return hook == kUpdate ? 0 : hook == kFixedUpdate ? 1 : 2; }
constexpr double kTimeEpsilon = 1e-9;  // frame times summed in binary fractions drift by ulps

// Pause lengths and frame times come as floats and are summed as doubles, so three frames of
// 0.1 s fall a few float ulps short of a 0.3 s pause. A wait counts as over that close to its
// end: well below any real frame time.
double reachTolerance(double span) { return kTimeEpsilon + 1e-6 * std::abs(span); }
}  // namespace

struct World::SequenceSlot {
  World* world;
  Sequence::Handle handle;  // null once the coroutine's frame is freed
  Component* owner;
  std::weak_ptr<GameObject> object;
  double due = 0;  // game time from which the pause is over
  long minFrame = 0;
  bool running = false;
  bool ended = false;  // asked to end while running: freed as soon as it pauses
};

struct World::Timer {
  Component* owner;
  std::weak_ptr<GameObject> object;
  std::string operation;
  double setAt;
  double due;
  double rate;  // 0: once
  bool cancelled = false;
  bool reached(double now) const { return now + reachTolerance(due - setAt) >= due; }
};

bool World::MadeEarlier::operator()(const GameObject* a, const GameObject* b) const { return a->id() < b->id(); }

World::World(Services services)
    : services_(services), input_(services.settings), physics_(std::make_unique<Physics>(*this)) {}

World::~World() {
  for (std::size_t i = 0; i < sequences_.size(); ++i) endSequence(*sequences_[i]);
  sequences_.clear();
  // Components may look at each other while going: remove everything through the normal path.
  for (auto* root : roots()) removeNow(*root);
  objects_.clear();
  physics_.reset();
}

// One frame, in the engine's promised order. This is the only place that order is written.
void World::frame(float dt) {
  inFrame_ = true;
  currentDelta_ = dt;
  currentTime_ = frameStartTime_;
  services_.log.setClock(frameCount_, frameStartTime_);
  input_.beginFrame(dt);          // 1. input is sampled once
  runStarts();                    // 2. start calls of components not started yet
  runPhysicsSteps(dt);            // 3. fixed physics steps, contacts after each
  runUpdates(kUpdate);            // 4. per-frame calls
  resumeSequences();              // 5. timed sequences, then delayed and repeating calls
  runTimers();
  runUpdates(kLateUpdate);        // 6. late per-frame calls
  for (auto& fn : std::exchange(afterLate_, {})) fn();
  services_.devices.draw(*this);  // 7. drawing
  endFrame();                     // 8. removals, scene load, the frame's store writes
  frameStartTime_ += dt;
  ++frameCount_;
  currentTime_ = frameStartTime_;  // what runs between frames runs at the next frame's time
  inFrame_ = false;
}

void World::runStarts() {
  auto starting = std::exchange(pendingStarts_, {});
  std::sort(starting.begin(), starting.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
  for (auto* c : starting) {
    // Listed again whenever it came back into play, so it may be here twice. One out of play
    // or disabled now is listed again when it comes back.
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    if (c->hooks_ & kStart) c->start();
  }
}

void World::runPhysicsSteps(float dt) {
  const double step = services_.settings.fixedStep;
  accumulator_ += dt;
  while (accumulator_ + kTimeEpsilon >= step) {
    accumulator_ -= step;
    physicsTime_ += step;
    inPhysicsStep_ = true;
    currentTime_ = physicsTime_;
    currentDelta_ = static_cast<float>(step);
    physics_->beforeStep();
    runUpdates(kFixedUpdate);
    physics_->step(static_cast<float>(step));
    physics_->deliverContacts();
    inPhysicsStep_ = false;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  currentTime_ = frameStartTime_;
  currentDelta_ = dt;
}

std::vector<Component*>& World::hookList(unsigned hook) { return hookLists_[listIndex(hook)]; }

void World::runUpdates(unsigned hook) {
  auto& list = hookList(hook);
  // Index loop: components made during the calls join the list but have not started yet.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->live_ || !c->started_) continue;
    switch (hook) {
      case kUpdate: c->update(); break;
      case kFixedUpdate: c->fixedUpdate(); break;
      case kLateUpdate: c->lateUpdate(); break;
      default: break;
    }
  }
}

// ---- objects ----

GameObject& World::createObjectDormant(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name), nextObjectId_++);
  object->built_ = false;
  GameObject& ref = *object;
  slots_[object.get()] = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  indexAdd(byName_, ref.name_, &ref);
  indexAdd(byTag_, ref.tag_, &ref);
  return ref;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& object = createObjectDormant(std::move(name), parent);
  object.built_ = true;
  return object;
}

void World::awaken(GameObject& root) { awaken(std::vector<GameObject*>{&root}); }

void World::awaken(const std::vector<GameObject*>& roots) {
  for (auto* root : roots) forEachInSubtree(*root, [](GameObject& o) { o.built_ = true; });
  for (auto* root : roots)
    if (root->inPlay()) wake(*root);
}

GameObject* World::instantiate(const Template& tmpl, Vec3 position) {
  if (!services_.content) return nullptr;
  return services_.content->instantiate(*this, tmpl, position);
}

void World::destroy(GameObject& object) {
  forEachInSubtree(object, [this](GameObject& o) {
    o.removing_ = true;
    removals_.insert(&o);
  });
}

void World::destroyAfter(GameObject& object, float seconds) {
  timedRemovals_.push_back({object.weak_from_this(), currentTime_ + seconds - reachTolerance(seconds)});
}

void World::componentAdded(Component& c) {
  c.order_ = nextComponentOrder_++;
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

void World::setLive(Component& c, bool live) {
  if (c.live_ == live) return;
  c.live_ = live;
  if (live && !c.started_) pendingStarts_.push_back(&c);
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
  // then the enable calls.
  std::vector<GameObject*> woken;
  forEachInSubtree(root, [&](GameObject& o) {
    if (o.inPlay()) woken.push_back(&o);
  });
  for (auto* o : woken) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) continue;
      c.awoken_ = true;
      if (c.hooks_ & kAwake) c.awake();
    }
  }
  for (auto* o : woken)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_ && o->inPlay()) setLive(c, true);
    }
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

void World::nameChanged(GameObject& object, const std::string& oldName) {
  indexRemove(byName_, oldName, &object);
  indexAdd(byName_, object.name_, &object);
}

void World::tagChanged(GameObject& object, const std::string& oldTag) {
  indexRemove(byTag_, oldTag, &object);
  indexAdd(byTag_, object.tag_, &object);
}

void World::indexAdd(Index& index, const std::string& key, GameObject* object) {
  auto& list = index[key];
  auto at = std::upper_bound(list.begin(), list.end(), object, [](auto* a, auto* b) { return a->id() < b->id(); });
  list.insert(at, object);
}

void World::indexRemove(Index& index, const std::string& key, GameObject* object) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  if (list.empty()) index.erase(it);
}

GameObject* World::firstInPlay(const Index& index, std::string_view key) const {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  for (auto* o : it->second)
    if (o->inPlay()) return o;
  return nullptr;
}

GameObject* World::find(std::string_view name) const { return firstInPlay(byName_, name); }
GameObject* World::findWithTag(std::string_view tag) const { return firstInPlay(byTag_, tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (auto* o : it->second)
    if (o->inPlay()) out.push_back(o);
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->parent_) out.push_back(o.get());
  return out;
}

// ---- removal and scenes ----

void World::removeNow(GameObject& object) {
  auto keep = object.shared_from_this();
  // Last child first: each leaves the end of its parent's list.
  auto children = object.children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) removeNow(**it);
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
      if (c->hooks_ & hook) hookList(hook)[c->hookSlots_[listIndex(hook)]] = nullptr;
    std::erase(pendingStarts_, c.get());
  }
  listsHaveGaps_ = true;
  indexRemove(byName_, object.name_, &object);
  indexRemove(byTag_, object.tag_, &object);
  if (object.parent_) object.parent_->removeChild(&object);
  object.parent_ = nullptr;
  removals_.erase(&object);
  auto slot = slots_.find(&object);
  if (slot != slots_.end()) {
    objects_[slot->second].reset();
    slots_.erase(slot);
  }
}

void World::unloadScene() {
  for (auto* root : roots())
    if (!root->persistent_) removeNow(*root);
}

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

bool World::loadSceneNow(const std::string& name, std::string* error) {
  if (!services_.content) {
    if (error) *error = "no content to load scenes from";
    return false;
  }
  std::string message;
  const auto* scene = services_.content->findScene(name);
  if (!scene) {
    if (error) *error = "no scene named \"" + name + "\"";
    return false;
  }
  // Checked before the current scene goes: a refused scene must not leave an empty room.
  if (!services_.content->checkScene(*scene, services_.registry, services_.settings, message)) {
    if (error) *error = message;
    return false;
  }
  unloadScene();
  if (!services_.content->buildScene(*this, *scene, message)) {
    if (error) *error = message;
    return false;
  }
  sceneName_ = scene->name;
  return true;
}

void World::endFrame() {
  for (std::size_t i = 0; i < timedRemovals_.size(); ++i)
    if (auto o = timedRemovals_[i].first.lock(); o && currentTime_ >= timedRemovals_[i].second) destroy(*o);
  std::erase_if(timedRemovals_, [this](auto& r) { return r.first.expired() || r.first.lock()->removing_; });
  while (!removals_.empty()) {
    GameObject* next = *removals_.begin();
    // Parents first: removing one takes its children along.
    while (next->parent_ && next->parent_->removing_) next = next->parent_;
    removeNow(*next);
  }
  if (!pendingScene_.empty()) {
    std::string name = std::exchange(pendingScene_, {});
    std::string error;
    if (!loadSceneNow(name, &error)) services_.log.warning("scene \"" + name + "\" not loaded: " + error);
  }
  if (listsHaveGaps_) compact();
  services_.store.commitFrame();
}

// Closes the gaps removals left, once per frame rather than once per removal.
void World::compact() {
  listsHaveGaps_ = false;
  for (unsigned hook : kListedHooks) {
    auto& list = hookList(hook);
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[listIndex(hook)] = i;
  }
  std::erase(objects_, nullptr);
  slots_.clear();
  for (std::size_t i = 0; i < objects_.size(); ++i) slots_[objects_[i].get()] = i;
}

// ---- sequences ----

void World::startSequence(Component& owner, Sequence sequence) {
  auto handle = sequence.release();
  if (!handle) return;
  if (!owner.object_->inPlay()) {
    handle.destroy();
    return;
  }
  auto slot = std::make_unique<SequenceSlot>();
  slot->world = this;
  slot->handle = handle;
  slot->owner = &owner;
  slot->object = owner.object_->weak_from_this();
  handle.promise().slot = slot.get();
  handle.promise().pause = [](void* p, double seconds, bool oneFrame) {
    auto* s = static_cast<SequenceSlot*>(p);
    World& w = *s->world;
    s->minFrame = w.frameCount_ + (w.inFrame_ ? 1 : 0);
    s->due = oneFrame ? 0 : w.currentTime_ + seconds - reachTolerance(seconds);
  };
  SequenceSlot* raw = slot.get();
  sequences_.push_back(std::move(slot));
  resume(*raw);
}

void World::resume(SequenceSlot& s) {
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.ended || s.handle.done()) endSequence(s);
}

// Frees the coroutine's frame now (its locals go while their component is still there), or,
// while it runs, as soon as it pauses.
void World::endSequence(SequenceSlot& s) {
  if (s.running) {
    s.ended = true;
    return;
  }
  if (auto handle = std::exchange(s.handle, {})) handle.destroy();
}

void World::stopSequences(const Component& owner) {
  // By index: a frame's locals may start or stop sequences as they go.
  for (std::size_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i]->owner == &owner) endSequence(*sequences_[i]);
}

std::size_t World::runningSequences() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->handle && !s->ended; }));
}

void World::resumeSequences() {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceSlot* s = sequences_[i].get();
    if (!s->handle || s->running) continue;
    auto object = s->object.lock();
    if (!object || !object->inPlay()) {
      endSequence(*s);
      continue;
    }
    if (frameCount_ < s->minFrame || currentTime_ < s->due) continue;
    resume(*s);
  }
  std::erase_if(sequences_, [](auto& s) { return !s->handle && !s->running; });
}

// ---- delayed and repeating calls ----

void World::invoke(Component& owner, std::string_view operation, float delay, float repeatRate) {
  timers_.push_back({&owner, owner.object_->weak_from_this(), std::string(operation), currentTime_,
                     currentTime_ + delay, repeatRate > 0 ? repeatRate : 0});
}

void World::cancelInvoke(const Component& owner, std::string_view operation) {
  for (auto& t : timers_)
    if (t.owner == &owner && (operation.empty() || t.operation == operation)) t.cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) {
    return !t.cancelled && t.owner == &owner && (operation.empty() || t.operation == operation);
  });
}

void World::runTimers() {
  // Calls set by these calls wait for the next frame, even when due at once: an operation that
  // sets itself again with no delay runs once a frame, not forever.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (timers_[i].cancelled || !timers_[i].reached(currentTime_)) continue;
    auto object = timers_[i].object.lock();
    if (!object) {
      timers_[i].cancelled = true;
      continue;
    }
    if (!object->inPlay()) continue;  // waits while its object is out of play
    Component* owner = timers_[i].owner;
    std::string operation = timers_[i].operation;
    if (timers_[i].rate > 0)
      timers_[i].due += timers_[i].rate;
    else
      timers_[i].cancelled = true;
    if (!callOperation(*owner, operation))
      services_.log.warning("no operation " + std::string(owner->typeName()) + "." + operation, object->name());
  }
  std::erase_if(timers_, [](auto& t) { return t.cancelled; });
}

void World::afterLateUpdate(std::function<void()> fn) { afterLate_.push_back(std::move(fn)); }

void World::openURL(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    services_.log.warning("refused to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  if (!services_.devices.openURL(url)) services_.log.warning("could not open \"" + url + "\"");
}

}  // namespace engine
