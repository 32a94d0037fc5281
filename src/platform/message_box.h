#pragma once

#include <string>

class Fl_Window;

namespace platform {

// Failures are told to the user in a modal box with an error icon and one OK button.
class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Returns once the user has closed the box.
  virtual void ShowError(const std::string& text) = 0;
};

// The FLTK box. Captioned with the application's title and centred on the owner window
// while that is shown, otherwise on the screen. Each text is also written to stderr as one
// line, so that a failure stays visible in a terminal or a session log.
class FltkMessageBox final : public MessageBox {
 public:
  explicit FltkMessageBox(std::string caption) : caption_(std::move(caption)) {}
  void SetOwner(Fl_Window* owner) { owner_ = owner; }
  void ShowError(const std::string& text) override;

 private:
  std::string caption_;
  Fl_Window* owner_ = nullptr;
};

}  // namespace platform
