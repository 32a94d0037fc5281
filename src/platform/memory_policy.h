#pragma once

#include <cstddef>

namespace platform {

// Blocks of this size and more are the system's own pages, returned to it when freed.
constexpr size_t kLargeBlockBytes = 1024 * 1024;
// The free space the heap keeps at its end before it hands it back: more than one frame's
// worth of the GL's small allocations, which would otherwise grow and shrink it every frame.
constexpr size_t kHeapSlackBytes = 2 * 1024 * 1024;

// Sets the allocator's policy for the whole process, once, first thing: a large block goes
// back to the system as soon as it is freed. Start-up frees several that are each megabytes
// (a picture's file bytes and its rows, the GL's copies of it on the way to a texture); kept
// in the heap they would stay in the program's memory for as long as it runs.
void ReturnLargeBlocksWhenFreed();

}  // namespace platform
