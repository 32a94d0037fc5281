#pragma once

#include <string>

namespace platform {

class TopLevelWindow;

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
