#include "platform/wayland/wl_probe.h"

#include <cstdlib>

#include "platform/posix/socket_probe.h"
#include "platform/wayland/wl_words.h"

namespace platform::wayland {

std::string ProbeCompositor() {
  const char* socket = std::getenv("WAYLAND_SOCKET");
  if (socket && *socket) return {};  // a connection handed over already: libwayland's to check
  const std::string name = CompositorName();
  std::string path = name;
  if (name[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return CannotConnect(name);
    path = std::string(runtime) + "/" + name;
  }
  return UnixSocketAnswers(path) ? std::string() : CannotConnect(name);
}

}  // namespace platform::wayland
