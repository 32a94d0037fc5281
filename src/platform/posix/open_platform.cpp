// The Linux program holds two desktops and takes one at start: Wayland where WAYLAND_DISPLAY
// names a compositor that offers windows, else X11; TELLUMBRA_BACKEND=x11 or =wayland takes
// that one whatever else the session offers.

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/wayland/wl_open.h"
#include "platform/x11/x11_open.h"

namespace platform {

std::unique_ptr<Platform> OpenPlatform(std::string* failure) {
  const char* forced = std::getenv("TELLUMBRA_BACKEND");
  const std::string backend = forced ? forced : "";
  if (backend == "x11") return x11::OpenX11Platform(failure);
  if (backend == "wayland") return wayland::OpenWaylandPlatform(failure);
  if (!backend.empty()) {
    if (failure) *failure = "TELLUMBRA_BACKEND is \"" + backend + "\", which names neither x11 nor wayland";
    return nullptr;
  }
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  std::string wayland_failure;
  if (wayland_display && *wayland_display) {
    if (auto desktop = wayland::OpenWaylandPlatform(&wayland_failure)) return desktop;
  }
  std::string x11_failure;
  if (auto desktop = x11::OpenX11Platform(&x11_failure)) return desktop;
  if (failure) *failure = wayland_failure.empty() ? x11_failure : wayland_failure + ", and " + x11_failure;
  return nullptr;
}

}  // namespace platform
