#include "platform/x11/x11_probe.h"

#include <cstdlib>

#include "platform/posix/socket_probe.h"

namespace platform::x11 {

std::string ProbeDisplay() {
  const char* set = std::getenv("DISPLAY");
  if (!set || !*set) return CannotOpenDisplay();
  // [protocol/][host]:number[.screen]; a path (launchd's) or a protocol is Xlib's to try.
  const std::string display = set;
  const auto colon = display.rfind(':');
  if (colon == std::string::npos || display.find('/') != std::string::npos) return {};
  const std::string host = display.substr(0, colon);
  const std::string rest = display.substr(colon + 1);
  char* end = nullptr;
  const long number = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str() || number < 0 || number > 59535 || (*end && *end != '.')) return CannotOpenDisplay();
  bool answers = false;
  if (host.empty() || host == "unix") {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    answers = UnixSocketAnswers("@" + path) || UnixSocketAnswers(path);
  } else {
    answers = TcpPortAnswers(host, static_cast<int>(6000 + number));
  }
  return answers ? std::string() : CannotOpenDisplay();
}

}  // namespace platform::x11
