// Which X display the program tries, from DISPLAY alone, before any library of X's is loaded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/x11/x11_probe.h"

namespace {

// DISPLAY as the case sets it, put back afterwards.
class DisplayVariable {
 public:
  explicit DisplayVariable(const char* value) {
    if (const char* was = std::getenv("DISPLAY")) was_ = was, had_ = true;
    if (value) {
      setenv("DISPLAY", value, 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  ~DisplayVariable() {
    if (had_) {
      setenv("DISPLAY", was_.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::string was_;
  bool had_ = false;
};

TEST(X11ProbeTest, ADisplayNoServerListensAtIsSaidWithItsName) {
  struct Case {
    const char* display;
    const char* said;  // empty: tried no further than Xlib would, or a server answered
  };
  const Case cases[] = {
      {nullptr, "cannot open an X display: DISPLAY is not set"},
      {"", "cannot open an X display: DISPLAY is not set"},
      {":59534", "cannot open the X display \":59534\""},        // no such server's socket
      {"unix:59534.0", "cannot open the X display \"unix:59534.0\""},
      {":x", "cannot open the X display \":x\""},                // no number
      {":70000", "cannot open the X display \":70000\""},        // past the ports
      {"nocolon", ""},                                           // Xlib's to make sense of
      {"/tmp/launch-abc/org.x:0", ""},                           // a path, as launchd's
      {"127.0.0.1:59534", "cannot open the X display \"127.0.0.1:59534\""},  // TCP, refused
  };
  for (const Case& c : cases) {
    const DisplayVariable set(c.display);
    EXPECT_EQ(platform::x11::ProbeDisplay(), c.said) << (c.display ? c.display : "(unset)");
  }
}

}  // namespace
