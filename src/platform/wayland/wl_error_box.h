#pragma once

#include <functional>
#include <string>

#include "platform/error_box.h"
#include "platform/wayland/wl_connection.h"

namespace platform::wayland {

class WlTopLevelWindow;

// A message box: a window of its own (a second xdg_toplevel, framed by libdecor), the main
// window's child where it has one (set_parent), with the text, an error sign and OK. Modal
// within the program: until OK, Return, Space, Escape or its close button, only the other
// windows' drawing goes on (`keep_drawing`), and no input reaches them.
class WlErrorBox final : public ErrorBox {
 public:
  WlErrorBox(Connection& connection, std::string caption, std::function<void()> keep_drawing)
      : connection_(connection), caption_(std::move(caption)), keep_drawing_(std::move(keep_drawing)) {}
  void ShowError(const std::string& text) override;
  void SetOwner(TopLevelWindow* owner) override;

 private:
  Connection& connection_;
  std::string caption_;
  std::function<void()> keep_drawing_;
  WlTopLevelWindow* owner_ = nullptr;
};

}  // namespace platform::wayland
