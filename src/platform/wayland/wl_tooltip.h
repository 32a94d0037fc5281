#pragma once

#include <libdecor.h>

#include <string>

#include "platform/wayland/wl_layer.h"

namespace platform::wayland {

// A tooltip: a popup of the window's, with the text on pale yellow in a thin border, just below
// the point (in the window geometry's logical coordinates) where the pointer came to rest. No
// grab: it goes when the pointer moves on.
class TipPopup final : private SceneHolder, public Layer {
 public:
  TipPopup(Connection& connection, libdecor_frame* parent, const std::string& text, double scale, int x, int y);
  ~TipPopup() override;
  TipPopup(const TipPopup&) = delete;
  TipPopup& operator=(const TipPopup&) = delete;
  const std::string& Text() const { return text_; }
  // The compositor took the popup down (popup_done): it is to go.
  bool Dismissed() const { return dismissed_; }
  Area Place() const override { return scene_.client; }

 protected:
  void DrawContents(cairo_t* cr) override;

 private:
  int Pad() const;

  std::string text_;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_popup* popup_ = nullptr;
  bool dismissed_ = false;
};

}  // namespace platform::wayland
