#include "platform/schedule/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/schedule/time_tolerance.h"

namespace engine {

namespace {
// A record kept from an earlier use if there is one, else a new one.
template <class T>
std::unique_ptr<T> reuseOrMake(std::vector<std::unique_ptr<T>>& spares) {
  if (spares.empty()) return std::make_unique<T>();
  std::unique_ptr<T> kept = std::move(spares.back());
  spares.pop_back();
  return kept;
}
}  // namespace

struct Scheduler::SequenceSlot {
  Scheduler* scheduler;
  Sequence::Handle handle;  // null once the coroutine's frame is freed
  Component* owner;
  std::weak_ptr<GameObject> object;
  double due = 0;  // game time from which the pause is over
  long minFrame = 0;
  bool running = false;
  bool ended = false;  // asked to end while running: freed as soon as it pauses
};

struct Scheduler::Timer {
  Component* owner = nullptr;
  std::weak_ptr<GameObject> object;
  std::string operation;
  double setAt = 0;
  double due = 0;
  double rate = 0;  // 0: once
  bool cancelled = false;
  bool reached(double now) const { return now + reachTolerance(due - setAt) >= due; }
};

template <class Entry>
void Scheduler::ByOwner<Entry>::add(const Component* owner, Entry* entry) {
  auto it = map_.find(owner);
  if (it == map_.end()) {
    if (spare_.empty()) {
      it = map_.try_emplace(owner).first;
    } else {
      auto node = std::move(spare_.back());
      spare_.pop_back();
      node.key() = owner;
      it = map_.insert(std::move(node)).position;
    }
  }
  it->second.push_back(entry);
}

template <class Entry>
void Scheduler::ByOwner<Entry>::remove(const Component* owner, Entry* entry) {
  auto it = map_.find(owner);
  if (it == map_.end()) return;
  std::erase(it->second, entry);  // an emptied list stays for the owner's next one
}

template <class Entry>
void Scheduler::ByOwner<Entry>::forget(const Component* owner) {
  auto node = map_.extract(owner);
  if (node.empty()) return;
  node.mapped().clear();
  spare_.push_back(std::move(node));
}

template <class Entry>
const std::vector<Entry*>* Scheduler::ByOwner<Entry>::of(const Component* owner) const {
  auto it = map_.find(owner);
  return it == map_.end() ? nullptr : &it->second;
}

Scheduler::Scheduler(const FrameClock& clock, Log& log) : clock_(clock), log_(log) {}

Scheduler::~Scheduler() { stopAll(); }

// ---- sequences ----

void Scheduler::start(Component& owner, Sequence sequence) {
  auto handle = sequence.release();
  if (!handle) return;
  if (!owner.gameObject().inPlay()) {
    handle.destroy();
    return;
  }
  std::unique_ptr<SequenceSlot> slot = reuseOrMake(spareSequences_);
  *slot = SequenceSlot{};
  slot->scheduler = this;
  slot->handle = handle;
  slot->owner = &owner;
  slot->object = owner.gameObject().weak_from_this();
  handle.promise().slot = slot.get();
  handle.promise().pause = [](void* p, double seconds, bool oneFrame) {
    auto* s = static_cast<SequenceSlot*>(p);
    const FrameClock& clock = s->scheduler->clock_;
    s->minFrame = clock.nextFrame();
    s->due = oneFrame ? 0 : clock.now + seconds - reachTolerance(seconds);
  };
  SequenceSlot* raw = slot.get();
  sequencesOf_.add(&owner, raw);
  sequences_.push_back(std::move(slot));
  resume(*raw);
}

void Scheduler::resume(SequenceSlot& s) {
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.ended || s.handle.done()) end(s);
}

// Frees the coroutine's frame now (its locals go while their component is still there), or,
// while it runs, as soon as it pauses.
void Scheduler::end(SequenceSlot& s) {
  if (s.running) {
    s.ended = true;
    return;
  }
  if (auto handle = std::exchange(s.handle, {})) handle.destroy();
}

void Scheduler::stop(const Component& owner) {
  // By index, looked up each time: a frame's locals may start or stop sequences as they go.
  for (std::size_t i = 0;; ++i) {
    auto* own = sequencesOf_.of(&owner);
    if (!own || i >= own->size()) break;
    end(*(*own)[i]);
  }
  sequencesOf_.forget(&owner);  // its slots leave the list of sequences by themselves
}

void Scheduler::stopAll() {
  for (std::size_t i = 0; i < sequences_.size(); ++i) end(*sequences_[i]);
  for (auto& s : sequences_) sequencesOf_.remove(s->owner, s.get());
  sequences_.clear();
}

std::size_t Scheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->handle && !s->ended; }));
}

void Scheduler::resumeDue() {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceSlot* s = sequences_[i].get();
    if (!s->handle || s->running) continue;
    auto object = s->object.lock();
    if (!object || !object->inPlay()) {
      end(*s);
      continue;
    }
    if (clock_.frame < s->minFrame || clock_.now < s->due) continue;
    resume(*s);
  }
  // Finished slots are kept for the next sequences, in the order they stood.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    auto& s = sequences_[i];
    if (s->handle || s->running) {
      if (kept != i) sequences_[kept] = std::move(s);
      ++kept;
      continue;
    }
    sequencesOf_.remove(s->owner, s.get());
    s->object.reset();
    spareSequences_.push_back(std::move(s));
  }
  sequences_.resize(kept);
}

// ---- delayed and repeating calls ----

void Scheduler::invoke(Component& owner, std::string_view operation, double delay, double repeatRate) {
  std::unique_ptr<Timer> timer = reuseOrMake(spareTimers_);
  timer->owner = &owner;
  timer->object = owner.gameObject().weak_from_this();
  timer->operation.assign(operation);  // into the reused timer's own memory
  timer->setAt = clock_.now;
  timer->due = clock_.now + delay;
  timer->rate = repeatRate > 0 ? repeatRate : 0;
  timer->cancelled = false;
  timersOf_.add(&owner, timer.get());
  timers_.push_back(std::move(timer));
}

void Scheduler::cancel(const Component& owner, std::string_view operation) {
  if (auto* own = timersOf_.of(&owner))
    for (auto* t : *own)
      if (operation.empty() || t->operation == operation) t->cancelled = true;
  if (operation.empty()) timersOf_.forget(&owner);  // its timers leave the list by themselves
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
  auto* own = timersOf_.of(&owner);
  return own && std::any_of(own->begin(), own->end(), [&](auto* t) {
           return !t->cancelled && (operation.empty() || t->operation == operation);
         });
}

void Scheduler::runDueCalls() {
  // Calls set by these calls wait for the next frame, even when due at once: an operation that
  // sets itself again with no delay runs once a frame, not forever.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer& timer = *timers_[i];
    if (timer.cancelled || !timer.reached(clock_.now)) continue;
    auto object = timer.object.lock();
    if (!object) {
      timer.cancelled = true;
      continue;
    }
    if (!object->inPlay()) continue;  // waits while its object is out of play
    Component* owner = timer.owner;
    // The timer stays where it is until the pass ends, so its name needs no copy.
    const std::string& operation = timer.operation;
    if (timer.rate > 0)
      timer.due += timer.rate;
    else
      timer.cancelled = true;
    if (!callOperation(*owner, operation))
      log_.warning("no operation " + std::string(owner->typeName()) + "." + operation, object->name());
  }
  // Cancelled timers are kept for the next calls, the others stay in the order they stood.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    auto& t = timers_[i];
    if (!t->cancelled) {
      if (kept != i) timers_[kept] = std::move(t);
      ++kept;
      continue;
    }
    timersOf_.remove(t->owner, t.get());
    t->object.reset();
    spareTimers_.push_back(std::move(t));
  }
  timers_.resize(kept);
}

}  // namespace engine
