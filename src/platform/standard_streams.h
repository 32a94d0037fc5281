#pragma once

namespace platform {

// Opens the null device on each standard stream (descriptors 0, 1 and 2) that is closed. Run
// first thing: a connection opened later would otherwise get one of those numbers, and a write
// meant for stderr would land in it.
void ReopenClosedStandardStreams();

}  // namespace platform
