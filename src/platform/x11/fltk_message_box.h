#pragma once

#include <string>

#include "platform/message_box.h"

class Fl_Window;

namespace platform::x11 {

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

// The text as an FLTK label that shows it as it is: every "@", which would start a symbol,
// doubled.
std::string LiteralLabel(const std::string& text);

}  // namespace platform::x11
