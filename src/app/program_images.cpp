#include "app/program_images.h"

#include <algorithm>
#include <cmath>

namespace {

// Pi is spelt out: M_PI is POSIX's, not the C++ standard's.
constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// The wire of a paper clip, upright: three straight runs joined by two half-turns at the
// top and one at the bottom, as a polyline.
std::vector<Point> ClipWire() {
  std::vector<Point> wire;
  auto arc = [&wire](Point c, double r, double from_deg, double to_deg) {
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
      const double a = (from_deg + (to_deg - from_deg) * i / steps) * kPi / 180.0;
      wire.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
  };
  wire.push_back({9.5, 23.0});
  arc({15.0, 7.5}, 5.5, 180, 0);     // up the left, over the top
  arc({16.75, 24.5}, 3.75, 0, -180); // down the right, under the bottom
  arc({15.75, 10.0}, 2.75, 180, 0);  // up the middle, a small turn
  wire.push_back({18.5, 21.0});      // and down again, ending inside
  return wire;
}

}  // namespace

PixelImage PaperClipIcon(int size) {
  PixelImage img{size, size, 4, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  // The clip is designed on a 32 x 32 grid; other sizes sample the same shape more or less
  // finely, so every size is drawn crisp rather than scaled from another.
  const double grid = 32.0 / size;
  const std::vector<Point> wire = ClipWire();
  const double half_width = 1.15;
  // Tilted a little, as a clip lies on a desk.
  const double tilt = -25.0 * kPi / 180.0, c = std::cos(tilt), s = std::sin(tilt);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Back into the upright wire's frame, about the icon's centre.
      const double px = (x + 0.5) * grid - 16.0, py = (y + 0.5) * grid - 16.0;
      const Point p{c * px - s * py + 16.0, s * px + c * py + 16.0};
      double d = 1e9;
      for (size_t i = 1; i < wire.size(); ++i) d = std::min(d, DistanceToSegment(p, wire[i - 1], wire[i]));
      if (d > half_width) continue;  // the mask leaves the background
      // Round wire: brightest along its middle, darker to the edges.
      const double shade = 1.0 - d / half_width;
      const auto grey = static_cast<uint8_t>(std::lround(120 + 110 * shade));
      uint8_t* px_out = &img.pixels[(static_cast<size_t>(y) * size + x) * 4];
      px_out[0] = grey;
      px_out[1] = grey;
      px_out[2] = static_cast<uint8_t>(std::min(255, grey + 12));  // a cool steel grey
      px_out[3] = 255;
    }
  }
  return img;
}

PixelImage FullScreenIcon(int scale) {
  constexpr int n = 20;
  PixelImage img{n, n, 3, std::vector<uint8_t>(n * n * 3, 0)};
  auto put = [&img](int x, int y, uint8_t v) {
    uint8_t* p = &img.pixels[(static_cast<size_t>(y) * n + x) * 3];
    p[0] = p[1] = p[2] = v;
  };
  // The screen: a one-pixel frame two pixels in from the edge.
  for (int i = 2; i <= n - 3; ++i) {
    put(i, 2, 192);
    put(i, n - 3, 192);
    put(2, i, 192);
    put(n - 3, i, 192);
  }
  // One arrow pointing up, from the centre towards the frame, as (along, across) offsets:
  // along 0 is the tip, across is measured from the centre line.
  struct Span {
    int along, half;  // a row of the arrow, 2 * half pixels wide
  };
  const Span arrow[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 1}};
  const int tip = 3;  // the up arrow's tip, just inside the frame; the middle stays black
  for (const Span& row : arrow) {
    for (int k = -row.half; k < row.half; ++k) {
      const int along = tip + row.along;  // distance from the top edge
      const int across = n / 2 + k;
      put(across, along, 255);             // up
      put(across, n - 1 - along, 255);     // down
      put(along, across, 255);             // left
      put(n - 1 - along, across, 255);     // right
    }
  }
  if (scale <= 1) return img;
  PixelImage big{n * scale, n * scale, 3, std::vector<uint8_t>(static_cast<size_t>(n * scale) * n * scale * 3)};
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      const uint8_t* from = img.At(x / scale, y / scale);
      uint8_t* to = &big.pixels[(static_cast<size_t>(y) * big.width + x) * 3];
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return big;
}
