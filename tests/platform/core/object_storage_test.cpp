// The world's storage for objects: what is given back is handed out again, by size.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/object_storage.h"

using engine::ObjectStorage;

TEST(ObjectStorage, ABlockGivenBackGoesToTheNextTakerOfItsSizeOnly) {
  struct Case {
    std::size_t size, sameClass, otherClass;
  };
  // Sizes share a class when they round up to the same multiple of 16: 1 and 16 give 16, but 17
  // gives 32. The last case goes the other way: 1009 rounds up to 1024, while 1008 is a multiple
  // itself.
  const Case cases[] = {{1, 16, 17}, {24, 32, 33}, {256, 241, 257}, {1024, 1009, 1008}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.size);
    ObjectStorage storage;
    void* first = storage.take(c.size);
    void* second = storage.take(c.size);
    EXPECT_NE(first, second);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
    storage.giveBack(first, c.size);
    // The other size asks first, while the returned block is free, so it had the chance to get it
    // wrongly.
    EXPECT_NE(storage.take(c.otherClass), first);
    EXPECT_EQ(storage.take(c.sameClass), first);
  }
}

TEST(ObjectStorage, BlocksHandedOutAtOnceAreDistinctAndLargeOnesComeFromTheHeap) {
  ObjectStorage storage;
  std::set<void*> seen;
  std::vector<void*> blocks;
  for (int i = 0; i < 5000; ++i) {  // past several chunks
    blocks.push_back(storage.take(48));
    EXPECT_TRUE(seen.insert(blocks.back()).second);
  }
  for (auto* b : blocks) storage.giveBack(b, 48);
  // With all 5000 blocks returned, the second round must be served from them and not from new
  // memory.
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(seen.count(storage.take(48)), 1u);
  void* large = storage.take(ObjectStorage::kLargestKept + 1);
  storage.giveBack(large, ObjectStorage::kLargestKept + 1);  // back to the heap: the sanitizer build checks
}
