#pragma once

// The desktops this program can run on, as one table (desktops.cpp), and the one rule that
// picks among them at start. Each entry names itself, says cheaply whether it can serve here
// (a probe that only connects, and loads nothing), and opens. A desktop whose libraries are
// not the operating system's own is opened from a module of its own, so that the libraries of
// the desktops not chosen are never loaded.

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct DesktopEntry {
  // What TELLUMBRA_DESKTOP names it by.
  const char* name = "";
  // The XDG_SESSION_TYPE of a session that is this desktop's, or null.
  const char* session_type = nullptr;
  // The environment variable that must name a server for the desktop to be tried unasked
  // (WAYLAND_DISPLAY); null for a desktop that is always tried.
  const char* needs_variable = nullptr;
  // Empty when the desktop can serve here; else why not, as the failure says it. Null: it
  // always can.
  std::string (*probe)() = nullptr;
  std::unique_ptr<Platform> (*open)(std::string* failure) = nullptr;
};

// Every desktop of this build, in the order they are tried when nothing says otherwise.
const std::vector<DesktopEntry>& Desktops();

// What the environment says about the choice.
struct DesktopHints {
  std::string forced;        // TELLUMBRA_DESKTOP
  std::string session_type;  // XDG_SESSION_TYPE
  std::vector<std::string> variables_set;  // of the entries' needs_variable, those set and not empty
};
DesktopHints HintsFromEnvironment(const std::vector<DesktopEntry>& table);

// The entries to try, in order: the forced one alone, else those the session can have, the
// session type's own first. Empty when the forced name is none of the table's; then failure
// says so.
std::vector<const DesktopEntry*> DesktopOrder(const std::vector<DesktopEntry>& table, const DesktopHints& hints,
                                              std::string* failure);

// The first desktop in that order that serves; else null, and failure gives every entry's
// reason.
std::unique_ptr<Platform> OpenFirstDesktop(const std::vector<DesktopEntry>& table, const DesktopHints& hints,
                                      std::string* failure);

}  // namespace platform
