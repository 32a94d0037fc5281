#pragma once

#include <string>
#include <utility>

#include "platform/controls.h"

namespace platform {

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

 private:
  Maker children_;
};

}  // namespace platform
