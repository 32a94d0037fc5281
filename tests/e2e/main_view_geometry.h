#pragma once

#include <algorithm>

// Where the main view puts things in the client area, worked out without GL, and what its
// empty background looks like.

#include <cmath>
#include <cstdlib>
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

}  // namespace e2e
