#include "platform/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // glibc maps each large block on its own, but once such a block is freed it raises its
  // threshold to that block's size, and every later block up to it comes from the heap:
  // the next picture, the next texture. A heap grown that way is held by whatever small block
  // lands above them, so the pictures' megabytes stayed for good, more or fewer of them from
  // run to run. A threshold that is set stays where it is set.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
  // Setting it also ends the trim threshold's own rise (to twice the mmap threshold), and at
  // its first 128 KiB the heap shrank and grew again on every frame: llvmpipe's per-draw
  // buffers cost 150 page faults a frame and a fifth of the frame rate.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapSlackBytes));
#endif
  // Other C libraries (the browser's) grow one heap and have no such threshold to set.
}

}  // namespace platform
