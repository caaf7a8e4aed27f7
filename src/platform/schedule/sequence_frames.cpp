#include "platform/schedule/sequence_frames.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

// Sizes are kept in steps of 64 bytes up to 2 KiB; a larger frame comes from the heap each time.
constexpr std::size_t kStep = 64, kClasses = 32;

std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep; }

// Per thread: worlds on other threads (tests run in parallel) never share frames.
struct FreeFrames {
  std::array<std::vector<void*>, kClasses + 1> lists;
  ~FreeFrames() {
    for (auto& list : lists)
      for (void* frame : list) ::operator delete(frame);
  }
};

thread_local FreeFrames freeFrames;

}  // namespace

void* takeSequenceFrame(std::size_t size) {
  const std::size_t sizeClass = classOf(size);
  if (sizeClass > kClasses) return ::operator new(size);
  auto& list = freeFrames.lists[sizeClass];
  if (list.empty()) return ::operator new(sizeClass * kStep);
  void* frame = list.back();
  list.pop_back();
  return frame;
}

void giveBackSequenceFrame(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = classOf(size);
  if (sizeClass > kClasses) return ::operator delete(frame);
  auto& list = freeFrames.lists[sizeClass];
  try {
    list.push_back(frame);
  } catch (const std::bad_alloc&) {
    ::operator delete(frame);
  }
}

}  // namespace engine
