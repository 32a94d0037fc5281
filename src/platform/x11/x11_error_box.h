#pragma once

#include <string>

#include "platform/error_box.h"

namespace platform::x11 {

class X11TopLevelWindow;

// The FLTK box. Captioned with the application's title and centred on the owner window
// while that is shown, otherwise on the screen. To the window manager it is a modal dialog
// of the owner (transient for it, also while the owner is still being set up), and kept
// above like the owner while the owner asks to be. Each text is also written to stderr as
// one line, so that a failure stays visible in a terminal or a session log.
class X11ErrorBox final : public ErrorBox {
 public:
  explicit X11ErrorBox(std::string caption) : caption_(std::move(caption)) {}
  void SetOwner(TopLevelWindow* owner) override;
  void ShowError(const std::string& text) override;

 private:
  std::string caption_;
  X11TopLevelWindow* owner_ = nullptr;
};

// The text as an FLTK label that shows it as it is: every "@", which would start a symbol,
// doubled.
std::string LiteralLabel(const std::string& text);

}  // namespace platform::x11
