#pragma once

#include <algorithm>

// Where the main view puts things in the client area, worked out without GL, and what its
// empty background looks like.

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "x_harness.h"

namespace e2e {

// Where a point of the scene frame shows in the client area: the scene frame is 40 in front
// of the eye and 5 up, tipped 25 degrees; the view (60 degrees high) is the outer size plus
// 10 and starts at (-3, -1).
struct ViewGeometry {
  int view_w, view_h;
  std::pair<double, double> Project(double x, double y, double z) const {
    const double t = 25 * M_PI / 180;
    const double ye = y * std::cos(t) - z * std::sin(t) + 5;
    const double ze = y * std::sin(t) + z * std::cos(t) - 40;
    const double f = 1 / std::tan(30 * M_PI / 180), aspect = double(view_w) / view_h;
    const double nx = f / aspect * x / -ze, ny = f * ye / -ze;
    return {-3 + (nx + 1) / 2 * view_w, -1 + view_h - (ny + 1) / 2 * view_h};
  }
};

// How far the green channel ranges over the 13 x 13 pixels around p: a textured body's surface
// varies, a flat disc does not.
inline int GreenSpread(const Image& shot, std::pair<double, double> p) {
  int lo = 255, hi = 0;
  for (int dy = -6; dy <= 6; ++dy) {
    for (int dx = -6; dx <= 6; ++dx) {
      const int g = shot.At(int(p.first) + dx, int(p.second) + dy).g;
      lo = std::min(lo, g);
      hi = std::max(hi, g);
    }
  }
  return hi - lo;
}

inline bool Background(Rgb c) {
  return std::abs(c.r - 25) <= 3 && std::abs(c.g - 25) <= 3 && std::abs(c.b - 25) <= 3;
}

// What is wrong with the scene in `shot`, in which the client area's corner lies at `corner`,
// `seconds` after the program started (at most; the Earth moves about 3 pixels a second, well
// inside its disc): the Sun orange and textured where the projection puts it, the Earth on its
// orbit at that time's angle, and nothing where it will be a quarter of a year on. Empty when
// all of it holds.
inline std::string SceneFault(const Image& shot, const ViewGeometry& view, std::pair<double, double> corner,
                              double seconds) {
  auto at = [&](std::pair<double, double> p) { return std::make_pair(p.first + corner.first, p.second + corner.second); };
  auto pixel = [&](std::pair<double, double> p) { return shot.At(int(std::lround(p.first)), int(std::lround(p.second))); };
  const auto sun = at(view.Project(0, -2.5, 0));
  const Rgb s = pixel(sun);
  if (s.r <= 150 || s.r <= s.b + 60) return "no Sun where the projection puts it";
  if (GreenSpread(shot, sun) <= 20) return "the Sun is a flat disc: untextured";
  const double phi = 360.0 * seconds / 365.2422 * M_PI / 180;
  if (Background(pixel(at(view.Project(20 * std::sin(phi), 0, 20 * std::cos(phi)))))) return "no Earth on its orbit";
  if (!Background(pixel(at(view.Project(20, 0, 0))))) return "something where the Earth will be in three months";
  return {};
}

}  // namespace e2e
