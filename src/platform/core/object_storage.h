#pragma once
// Memory the world keeps for its objects. A removed object's block goes on a free list of its
// size and the next object made takes it back, so a room that keeps spawning and removing
// (arrows, bursts, spawned enemies) reuses the same few pages instead of asking the heap, and a
// volley made in one go sits side by side in memory, which its removal then walks in order.
//
// Objects are held by shared pointers (references to them are weak), so a block is given back
// only once the last reference to a removed object has let go: a reference to a removed object
// never sees the object that reuses its memory. The storage is shared by every block it handed
// out and outlives the world while a reference made in it is still held.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ObjectStorage {
 public:
  ObjectStorage() = default;
  ObjectStorage(const ObjectStorage&) = delete;
  ObjectStorage& operator=(const ObjectStorage&) = delete;

  // Sizes up to kLargestKept are rounded up to a multiple of kStep and kept; larger ones come
  // from the heap and go back to it.
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargestKept = 1024;

  void* take(std::size_t size);
  void giveBack(void* block, std::size_t size) noexcept;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* unused = nullptr;  // the rest of the newest chunk, handed out in address order
    std::byte* unusedEnd = nullptr;
    std::size_t nextChunkBlocks = 16;  // chunks double, so a large volley needs few of them
  };
  static constexpr std::size_t kLargestChunkBlocks = 4096;
  SizeClass classes_[kLargestKept / kStep];
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

// An allocator over a world's storage, for std::allocate_shared: the control block and the
// object share one block, and the block keeps the storage alive.
template <class T>
struct StorageAllocator {
  using value_type = T;
  explicit StorageAllocator(std::shared_ptr<ObjectStorage> s) : storage(std::move(s)) {}
  template <class U>
  StorageAllocator(const StorageAllocator<U>& other) : storage(other.storage) {}
  T* allocate(std::size_t n) { return static_cast<T*>(storage->take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { storage->giveBack(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const StorageAllocator<U>& other) const {
    return storage == other.storage;
  }
  std::shared_ptr<ObjectStorage> storage;
};

// An allocator over a world's storage for what an object holds (its lists of components and
// children): the object goes before the world, so it needs no share in the storage.
template <class T>
struct MemberAllocator {
  using value_type = T;
  explicit MemberAllocator(ObjectStorage& s) : storage(&s) {}
  template <class U>
  MemberAllocator(const MemberAllocator<U>& other) : storage(other.storage) {}
  T* allocate(std::size_t n) { return static_cast<T*>(storage->take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { storage->giveBack(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const MemberAllocator<U>& other) const {
    return storage == other.storage;
  }
  ObjectStorage* storage;
};

}  // namespace engine
