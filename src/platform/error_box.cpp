#include "platform/error_box.h"

#include <cstdio>

namespace platform {

void EchoToStderr(const std::string& text) {
  std::fprintf(stderr, "tellumbra: %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace platform
