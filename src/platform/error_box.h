#pragma once

#include <string>

namespace platform {

class TopLevelWindow;

// Every line the program says on stderr is said here, after the program's name: each error
// box says its text there too, for logs and for a user who cannot see the screen.
void EchoToStderr(const std::string& text);

// The desktop's server (an X display, a Wayland compositor) is gone, and nothing more can be
// said to it: one line on stderr, "lost the connection to the SERVER" (with what went wrong,
// where it is known, after it), and the program ends with status 1 without running the exit
// handlers that would talk to it.
[[noreturn]] void ConnectionLost(const std::string& server, const std::string& why = "");

// The call that kept a view from getting OpenGL, said on stderr before the program's own
// message, with the platform's error code where it gives one (0: none): the message alone
// would not say that the desktop offers no OpenGL at all.
void TellWhyNoOpenGl(const std::string& call, long error);

// Failures are told to the user in a modal box with an error icon and one OK button.
class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  // Returns once the user has closed the box.
  virtual void ShowError(const std::string& text) = 0;
  // The window the box belongs to, and is shown over; none (the default) for a box of its own.
  virtual void SetOwner(TopLevelWindow*) {}
};

}  // namespace platform
