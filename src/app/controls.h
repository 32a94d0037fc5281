#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <memory>

#include "app/program_images.h"

// The window's visible controls that FLTK has no ready widget for.

// A black strip: a native borderless subwindow lying over the main view, so that the view's
// frames, drawn as fast as they come, never touch it.
class StripFrame final : public Fl_Window {
 public:
  StripFrame(int x, int y, int w, int h);
};

// A picture pane: shows a bitmap, optionally inside a one-pixel flat border, and reports a
// click (a press and a release over it).
class PicturePane final : public Fl_Box {
 public:
  PicturePane(int x, int y, const PixelImage& picture, int border);

  void OnClick(std::function<void()> click) { on_click_ = std::move(click); }
  int handle(int event) override;

 private:
  std::unique_ptr<Fl_RGB_Image> image_;
  std::function<void()> on_click_;
};

// A push button that lies wholly under another control and is never seen: it takes the
// keyboard focus and keys, and draws nothing, so that neither its focus nor a key press can
// show through the control above it.
class CoveredButton final : public Fl_Button {
 public:
  CoveredButton(int x, int y, int w, int h, const char* caption) : Fl_Button(x, y, w, h, caption) {}
  void draw() override {}
};
