// Large blocks freed at start-up go back to the system, and so do the large blocks after them;
// a frame's small blocks leave the heap as it was.

#include "platform/memory_policy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

size_t MappedBytes() { return mallinfo2().hblkhd; }

// Written to, so that the pages are the process's; volatile, so that the compiler keeps the
// allocation.
void* Touched(size_t n) {
  void* volatile p = std::malloc(n);
  if (p) std::memset(p, 1, n);
  return p;
}

TEST(MemoryPolicy, EveryLargeBlockIsTheSystemsPagesAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps blocks in its own way";
#endif
  platform::ReturnLargeBlocksWhenFreed();
  // One picture's rows freed, then the next, smaller picture's: left to itself glibc would take
  // the second from the heap, where it stays once something small is allocated above it.
  void* volatile earth = Touched(platform::kLargeBlockBytes * 8);
  ASSERT_NE(earth, nullptr);
  std::free(earth);
  const size_t before = MappedBytes();
  void* volatile moon = Touched(platform::kLargeBlockBytes * 2);
  ASSERT_NE(moon, nullptr);
  const size_t with_moon = MappedBytes();
  std::free(moon);
  EXPECT_GE(with_moon, before + platform::kLargeBlockBytes * 2) << "the block came from the heap";
  EXPECT_EQ(MappedBytes(), before) << "the freed block is still the process's";
}

TEST(MemoryPolicy, AFramesWorthOfSmallBlocksFreedLeavesTheHeapItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps blocks in its own way";
#endif
  platform::ReturnLargeBlocksWhenFreed();
  // Like the GL's allocations in one frame: many small blocks at the heap's end, all freed.
  std::vector<void*> blocks;
  for (size_t got = 0; got < platform::kHeapSlackBytes / 2; got += 8192) blocks.push_back(Touched(8192));
  const size_t grown = mallinfo2().arena;
  for (void* b : blocks) std::free(b);
  EXPECT_EQ(mallinfo2().arena, grown) << "the heap shrank, and would grow again in the next frame";
}

}  // namespace
