#pragma once

// How the window lies on a page smaller than it: the page is the screen, and a phone's or a
// frame's is often smaller than the designed window. Lengths in CSS pixels.

#include <algorithm>

namespace platform::web {

struct PageFit {
  double width = 0, height = 0;  // the window's size on the page, before it is scaled
  double scale = 1;              // and how much it is shown smaller, as a whole
  bool operator==(const PageFit& o) const { return width == o.width && height == o.height && scale == o.scale; }
};

// Where the page is smaller than the designed window but at least the least size, the window
// takes the page's size; where it is smaller still, the window keeps its least size and is
// shown smaller as a whole, so that all of it fits. It never grows past its designed size.
inline PageFit FitToPage(double page_w, double page_h, double designed_w, double designed_h, double least_w,
                         double least_h) {
  least_w = std::min(least_w, designed_w);
  least_h = std::min(least_h, designed_h);
  PageFit fit;
  fit.width = std::clamp(page_w, least_w, designed_w);
  fit.height = std::clamp(page_h, least_h, designed_h);
  if (page_w > 0 && page_h > 0) fit.scale = std::min({1.0, page_w / fit.width, page_h / fit.height});
  return fit;
}

}  // namespace platform::web
