#include "platform/error_box.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void EchoToStderr(const std::string& text) {
  std::fprintf(stderr, "tellumbra: %s\n", text.c_str());
  std::fflush(stderr);
}

void ConnectionLost(const std::string& server) {
  EchoToStderr("lost the connection to the " + server);
  std::_Exit(1);
}

}  // namespace platform
