// The order of one frame, and the steps it is made of.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/app/devices.h"
#include "platform/core/hook_mask.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/schedule/time_tolerance.h"
#include "platform/store/key_value_store.h"

namespace engine {

// One frame, in the engine's promised order. This is the only place that order is written.
void World::frame(float dt) {
  clock_.inFrame = true;
  currentDelta_ = dt;
  clock_.now = frameStartTime_;
  services_.log.setClock(clock_.frame, frameStartTime_);
  if (scriptedInput_) scriptedInput_();  // 1. scripted input enters as a device's would,
  input_.beginFrame(dt);          //    and input is sampled once
  runStarts();                    // 2. start calls of components not started yet
  if (!paused_) runPhysicsSteps(dt);  // 3. fixed physics steps, contacts after each
  runUpdates(kUpdate);            // 4. per-frame calls
  if (!paused_) {                 // 5. timed sequences, then delayed and repeating calls
    scheduler_.resumeDue();
    scheduler_.runDueCalls();
  }
  runUpdates(kLateUpdate);        // 6. late per-frame calls
  runAfterLateUpdate();
  services_.devices.draw(*this);  // 7. drawing
  removeDestroyed();              // 8. removals, scene load, the frame's store writes
  loadPendingScene();
  compact();
  services_.store.commitFrame();
  if (!paused_) frameStartTime_ += dt;  // a paused frame adds nothing to game time
  runTime_ += dt;
  paused_ = pauseAsked_;          // a pause asked in this frame holds from the next
  ++clock_.frame;
  clock_.now = frameStartTime_;  // what runs between frames runs at the next frame's time
  clock_.inFrame = false;
}

void World::runStarts() {
  auto starting = std::exchange(pendingStarts_, {});
  std::erase(starting, nullptr);
  for (auto* c : starting) c->pendingStartSlot_ = Component::kNotListed;
  std::sort(starting.begin(), starting.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
  for (auto* c : starting) {
    // One out of play or disabled now is listed again when it comes back.
    if (c->started_ || !c->live_) continue;
    if (!callsThisFrame(*c)) {
      pendingStarts_.push_back(c);  // starts with the first frame it gets calls in
      continue;
    }
    c->started_ = true;
    if (c->hooks_ & kStart) c->start();
  }
}

void World::runPhysicsSteps(float dt) {
  const double step = services_.settings.fixedStep;
  accumulator_ += dt;
  for (int steps = 0; accumulator_ + kTimeTolerance >= step; ++steps) {
    if (steps == services_.settings.maxPhysicsSteps) {
      dropPhysicsBacklog(step);
      break;
    }
    accumulator_ -= step;
    physicsTime_ += step;
    inPhysicsStep_ = true;
    clock_.now = physicsTime_;
    currentDelta_ = static_cast<float>(step);
    physics_->beforeStep();
    runUpdates(kFixedUpdate);
    physics_->step(static_cast<float>(step));
    physics_->deliverContacts();
    inPhysicsStep_ = false;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  clock_.now = frameStartTime_;
  currentDelta_ = dt;
}

// More steps than a frame may hold: whole steps beyond are skipped (the physics clock jumps with
// the game's), so a slow machine falls behind in play rather than ever further in work.
void World::dropPhysicsBacklog(double step) {
  const double dropped = std::floor((accumulator_ + kTimeTolerance) / step) * step;
  accumulator_ -= dropped;
  physicsTime_ += dropped;
  if (reportedDroppedSteps_) return;
  reportedDroppedSteps_ = true;
  // %.0f, not a rounding to long: a frame time of 1e30 s is far beyond a long's milliseconds.
  char milliseconds[400];
  std::snprintf(milliseconds, sizeof milliseconds, "%.0f", dropped * 1000);
  services_.log.warning("physics fell behind: " + std::string(milliseconds) + " ms dropped beyond " + std::to_string(services_.settings.maxPhysicsSteps) +
                        " steps in one frame (reported once)");
}

namespace {
constexpr std::size_t kPrefetchAhead = 4;
}  // namespace

void World::runUpdates(unsigned hook) {
  auto& list = hookList(hook);
  // Index loop: components made during the calls join the list but have not started yet.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The list holds components all over the heap: ask early for one a few calls ahead.
    if (i + kPrefetchAhead < list.size()) __builtin_prefetch(list[i + kPrefetchAhead]);
    Component* c = list[i];
    if (!c || !c->live_ || !c->started_ || !callsThisFrame(*c)) continue;
    switch (hook) {
      case kUpdate: c->update(); break;
      case kFixedUpdate: c->fixedUpdate(); break;
      case kLateUpdate: c->lateUpdate(); break;
      default: break;
    }
  }
}

// While paused, only what is marked to run through the pause.
bool World::callsThisFrame(const Component& component) const {
  return !paused_ || component.gameObject().runsWhilePaused();
}

void World::afterLateUpdate(std::function<void()> fn) { afterLate_.push_back(std::move(fn)); }

void World::runAfterLateUpdate() {
  for (auto& fn : std::exchange(afterLate_, {})) fn();
}

}  // namespace engine
