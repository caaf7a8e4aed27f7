/*
 * Serves small blocks from their size class's free list first, then from the unused rest of its
 * newest chunk, allocating a new chunk only when both run out.
 */
#include "platform/core/object_storage.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63. Size 0 would wrap around, so callers
// handle it first.
std::size_t classOf(std::size_t size) { return (size + ObjectStorage::kStep - 1) / ObjectStorage::kStep - 1; }
}  // namespace

void* ObjectStorage::take(std::size_t size) {
  if (size == 0 || size > kLargestKept) return ::operator new(size);
  SizeClass& c = classes_[classOf(size)];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const std::size_t blockSize = (classOf(size) + 1) * kStep;
  if (c.unused == c.unusedEnd) {
    std::unique_ptr<std::byte[]> chunk(new std::byte[blockSize * c.nextChunkBlocks]);
    c.unused = chunk.get();
    c.unusedEnd = c.unused + blockSize * c.nextChunkBlocks;
    chunks_.push_back(std::move(chunk));
    c.nextChunkBlocks = std::min(c.nextChunkBlocks * 2, kLargestChunkBlocks);
  }
  void* block = c.unused;
  c.unused += blockSize;
  return block;
}

// The size must match the one taken, as it alone picks the class.
void ObjectStorage::giveBack(void* block, std::size_t size) noexcept {
  if (size == 0 || size > kLargestKept) return ::operator delete(block);
  SizeClass& c = classes_[classOf(size)];
  c.free = ::new (block) FreeBlock{c.free};
}

}  // namespace engine
