#pragma once
// Where the coroutine frames of sequences live. Rooms start sequences all the time (a boss
// starts another wait in each frame it idles), so a finished sequence's frame is kept for the
// next one of its size instead of going back to the heap: a steady frame allocates nothing.
#include <cstddef>

namespace engine {

void* takeSequenceFrame(std::size_t size);
void giveBackSequenceFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine
