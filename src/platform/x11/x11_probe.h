#pragma once

#include <cstdlib>
#include <string>

namespace platform::x11 {

// Whether an X server listens where DISPLAY says, by a connect alone (no handshake): empty
// when one does or when DISPLAY names a kind of address only Xlib knows, else what was tried.
// Needs no X library.
std::string ProbeDisplay();

// What the program says when the display cannot be opened.
inline std::string CannotOpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  return name && *name ? std::string("cannot open the X display \"") + name + "\""
                       : std::string("cannot open an X display: DISPLAY is not set");
}

}  // namespace platform::x11
