#pragma once
// Timed sequences and delayed or repeating calls of components: started at any time, resumed
// and called once a frame by the world's loop, ended with their component.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/schedule/sequence.h"

namespace engine {

class Component;
class Log;

// The world's clock as the scheduler reads it when a sequence pauses or a call is set.
struct FrameClock {
  double now = 0;        // game time as the running call sees it
  long frame = 0;        // frames run so far
  bool inFrame = false;  // between frames, "the next frame" is the one about to begin
  long nextFrame() const { return frame + (inFrame ? 1 : 0); }
};

class Scheduler {
 public:
  Scheduler(const FrameClock& clock, Log& log);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- sequences ----
  // Runs at once to its first pause. The owner's object must be in play.
  void start(Component& owner, Sequence sequence);
  void stop(const Component& owner);
  void stopAll();
  std::size_t running() const;
  // Resumes each sequence whose pause is over; ends those whose object left play.
  void resumeDue();

  // ---- delayed and repeating calls ----
  void invoke(Component& owner, std::string_view operation, double delay, double repeatRate);
  // An empty operation cancels every call of the owner.
  void cancel(const Component& owner, std::string_view operation);
  bool isInvoking(const Component& owner, std::string_view operation) const;
  // Makes every call that is due; calls set by them wait for the next frame.
  void runDueCalls();

 private:
  struct SequenceSlot;
  struct Timer;
  // What each component has running, so that ending a component's work costs what it has, not
  // what the whole world has.
  template <class Entry>
  class ByOwner {
   public:
    void add(const Component* owner, Entry* entry);
    void remove(const Component* owner, Entry* entry);
    void forget(const Component* owner);
    const std::vector<Entry*>* of(const Component* owner) const;

   private:
    using Map = std::unordered_map<const Component*, std::vector<Entry*>>;
    Map map_;
    // Entries of forgotten owners, with their lists' memory, for the next owners: components
    // come and go all the time (a shooter's arrows) without going back to the heap.
    std::vector<typename Map::node_type> spare_;
  };
  void resume(SequenceSlot& slot);
  void end(SequenceSlot& slot);

  const FrameClock& clock_;
  Log& log_;
  std::vector<std::unique_ptr<SequenceSlot>> sequences_;
  std::vector<std::unique_ptr<SequenceSlot>> spareSequences_;  // finished, kept for reuse
  ByOwner<SequenceSlot> sequencesOf_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<Timer>> spareTimers_;  // made or cancelled, kept for reuse
  ByOwner<Timer> timersOf_;
};

}  // namespace engine
