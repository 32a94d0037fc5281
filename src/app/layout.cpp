#include "app/layout.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/rounding.h"

Layout ComputeLayout(const LayoutInput& in) {
  Layout out;
  const float outer_w = in.outer_width_twips / in.twips_per_pixel_x;
  const float outer_h = in.outer_height_twips / in.twips_per_pixel_y;
  out.main_view = PixelRect{-3, -1, RoundToInt(outer_w + kMainViewMargin), RoundToInt(outer_h + kMainViewMargin)};
  out.hidden_panel = PixelRect{0, out.main_view.height, out.main_view.width, out.main_view.height};

  const float w2 = in.detail_width_twips / in.twips_per_pixel_x;
  const float h2 = in.detail_height_twips / in.twips_per_pixel_y;
  out.detail.viewport = Viewport{0, 0, RoundToInt(w2), RoundToInt(h2)};
  out.detail.fovy = 60.0;
  out.detail.aspect = static_cast<double>(w2) / static_cast<double>(h2);
  out.detail.z_near = 1;
  out.detail.z_far = 50;

  out.top_strip_top = 0;
  out.strip_width = std::min(RoundToInt(in.outer_width_twips), kWidestXWindow);
  out.bottom_strip_top = in.inner_height_px - in.bottom_strip_height_px;
  return out;
}

std::optional<double> TextToNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return std::nullopt;
  return v;
}

std::optional<Projection> MainViewProjection(const std::string& fovy_text, const std::string& x_text,
                                             const std::string& y_text, float view_width,
                                             float view_height) {
  const auto fovy = TextToNumber(fovy_text);
  const auto x = TextToNumber(x_text);
  const auto y = TextToNumber(y_text);
  if (!fovy || !x || !y || view_height == 0.0f) return std::nullopt;
  Projection p;
  p.viewport = Viewport{RoundToInt(*x), RoundToInt(*y), RoundToInt(view_width), RoundToInt(view_height)};
  p.fovy = *fovy;
  p.aspect = static_cast<double>(view_width) / static_cast<double>(view_height);
  p.z_near = 1;
  p.z_far = 100;
  return p;
}
