#pragma once

#include <string>

namespace platform {

class TopLevelWindow;

// Every error box says its text on stderr too, as a line "tellumbra: TEXT", for logs and for a
// user who cannot see the screen.
void EchoToStderr(const std::string& text);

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
