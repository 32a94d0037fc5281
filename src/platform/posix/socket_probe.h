#pragma once

#include <chrono>
#include <string>

namespace platform {

// Whether a server listens at a Unix socket's path ('@' first: Linux's abstract namespace),
// or at a TCP port of a host (within kTcpProbeTime for each of its addresses): a connection is
// made and closed at once, and nothing is said.
bool UnixSocketAnswers(const std::string& path);
constexpr std::chrono::milliseconds kTcpProbeTime{500};
bool TcpPortAnswers(const std::string& host, int port);

}  // namespace platform
