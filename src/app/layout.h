#pragma once

#include <optional>
#include <string>

#include "platform/controls.h"
#include "render/projection.h"

// Where the resize handler puts things, worked out from the window's size alone.

// A rectangle in pixels, as the controls have theirs.
using PixelRect = platform::ControlRect;

// The main view is wider and taller than the window's outer size by this many pixels, as
// designed; it reaches past the client area on every side.
constexpr int kMainViewMargin = 10;


struct LayoutInput {
  float outer_width_twips = 0;   // the window's outer size, frame included
  float outer_height_twips = 0;
  int inner_height_px = 0;
  float twips_per_pixel_x = 15;
  float twips_per_pixel_y = 15;
  float detail_width_twips = 0;  // the detail view's designed size
  float detail_height_twips = 0;
  int bottom_strip_height_px = 85;
};

struct Layout {
  PixelRect main_view;     // glView1: the window's outer size and the margin
  PixelRect hidden_panel;  // Frame: directly below the main view, of its size
  int top_strip_top = 0;
  int bottom_strip_top = 0;
  // Both strips get the outer width in twips used as pixels, always past the right edge,
  // held to the widest window X can make.
  int strip_width = 0;
  Projection detail;       // fixed by the detail view's designed size
};

constexpr int kWidestXWindow = 65535;

Layout ComputeLayout(const LayoutInput& in);

// The hidden fields' texts as numbers: the viewport origin rounded to whole pixels (ties to
// even), the field of view as it stands. Nothing when a text is not a number.
std::optional<Projection> MainViewProjection(const std::string& fovy_text, const std::string& x_text,
                                             const std::string& y_text, float view_width,
                                             float view_height);

// A text as a number, as the field holds it ("60", " 0 ", "-1.5e1"); nothing otherwise.
std::optional<double> TextToNumber(const std::string& text);
