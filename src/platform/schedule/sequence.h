#pragma once
// Timed sequences: coroutines owned by a component that pause for seconds or for one frame.
//
//   Sequence Door::openSlowly() {
//     co_await waitSeconds(0.5f);
//     ...
//     co_await nextFrame();
//   }
//   startSequence(openSlowly());
#include <coroutine>
#include <exception>
#include <utility>

#include "platform/schedule/sequence_frames.h"

namespace engine {

class Sequence {
 public:
  struct promise_type {
    // Set by the world when the sequence starts: where a pause is recorded.
    void* slot = nullptr;
    void (*pause)(void* slot, double seconds, bool oneFrame) = nullptr;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size) { return takeSequenceFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { giveBackSequenceFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitable pause: tells the world how long when the coroutine suspends. "wait 0 s" and
// nextFrame() both resume in the next frame.
struct SequenceWait {
  double seconds;
  bool oneFrame;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    if (p.pause) p.pause(p.slot, seconds, oneFrame);
  }
  void await_resume() const noexcept {}
};

inline SequenceWait waitSeconds(double seconds) { return {seconds, false}; }
inline SequenceWait nextFrame() { return {0, true}; }

}  // namespace engine
