#pragma once

#include <string>

namespace platform {

// Failures are told to the user in a modal box with an error icon and one OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Returns once the user has closed the box.
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace platform
