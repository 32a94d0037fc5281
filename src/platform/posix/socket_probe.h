#pragma once

#include <string>

namespace platform {

// Whether a server listens at a Unix socket's path ('@' first: Linux's abstract namespace),
// or at a TCP port of a host: a connection is made and closed at once, and nothing is said.
bool UnixSocketAnswers(const std::string& path);
bool TcpPortAnswers(const std::string& host, int port);

}  // namespace platform
