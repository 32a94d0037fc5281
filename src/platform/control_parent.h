#pragma once

#include <string>
#include <utility>

#include "platform/controls.h"

namespace platform {

// What a parent is, for the rules that depend on it.
enum class ParentKind { kWindow, kFrame, kGlPane };

// A frame made over a GL pane is a surface of its own, never drawn into the pane: the pane's
// frames would paint over it, and a GL surface shows nothing but OpenGL. Elsewhere a frame is
// drawn where its parent is.
inline bool FrameHasOwnSurface(ParentKind parent) { return parent == ParentKind::kGlPane; }

// The neutral ControlParent `Base` whose children a backend's `Maker` makes and keeps: the
// forwarding every backend's parents (windows, panes, frames) share.
template <typename Base, typename Maker>
class MadeControlParent : public Base {
 public:
  Frame* AddFrame(const ControlRect& r, Rgb b) override { return children_.AddFrame(r, b); }
  Label* AddLabel(const ControlRect& r, const std::string& c, const TextStyle& s,
                  const std::string& t) override {
    return children_.AddLabel(r, c, s, t);
  }
  CheckBox* AddCheckBox(const ControlRect& r, const std::string& c, const TextStyle& s, Rgb b) override {
    return children_.AddCheckBox(r, c, s, b);
  }
  PushButton* AddPushButton(const ControlRect& r, const std::string& c) override {
    return children_.AddPushButton(r, c);
  }
  PicturePane* AddPicturePane(int x, int y, const PixelImage& p, int b, const std::string& t) override {
    return children_.AddPicturePane(x, y, p, b, t);
  }
  GlPane* AddGlPane(const ControlRect& r, Rgb b) override { return children_.AddGlPane(r, b); }

 protected:
  template <typename... Args>
  explicit MadeControlParent(Args&&... args) : children_(std::forward<Args>(args)...) {}
  Maker& Children() { return children_; }
  const Maker& Children() const { return children_; }

 private:
  Maker children_;
};

}  // namespace platform
