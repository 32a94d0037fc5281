#pragma once

#include <string>

namespace e2e {

// The first commit in a WAYLAND_DEBUG trace of the program's whose viewport source does not lie
// inside the buffer the surface then has (its size over the surface's buffer scale), as
// "<the commit's line>: source X,Y WxH outside a buffer of WxH"; empty when there is none.
// A compositor may end the connection for it (weston does once it knows the buffer's size,
// wlroots always), so every commit is checked, not only those a compositor happened to catch.
// Buffers whose size the trace does not say are not judged.
std::string ViewportFault(const std::string& trace);

}  // namespace e2e
