#pragma once

// One scene held still, drawn by the program's own renderers into both views at their
// designed sizes: the Sun selected (its corona), the ring on, the Earth and the Moon part way
// round, every body turned. The Linux program's Mesa and the browser's fixed-function layer
// draw it alike, and their pictures are compared.

#include "app/layout.h"
#include "render/detail_view.h"
#include "render/main_view.h"
#include "render/ogl_module.h"
#include "render/projection.h"

namespace fixed_scene {

constexpr int kMainW = 782 + kMainViewMargin, kMainH = 577 + kMainViewMargin;
constexpr int kDetailW = 153, kDetailH = 134;

inline ViewScene Scene(uint8_t selected) {
  ViewScene s;
  s.selected = selected;
  s.orbit_angle[kMercury] = 40;
  s.orbit_angle[kVenus] = 200;
  s.orbit_angle[kEarth] = 300;
  s.orbit_angle[kMoonOrbit] = 120;
  s.spin_angle[kMercury] = 10;
  s.spin_angle[kVenus] = 20;
  s.spin_angle[kEarth] = 75;
  s.fast_spin_angle = 33;
  s.slow_spin_angle = 5;
  s.orbit_ring = 1;
  return s;
}

// The current context's viewport of w x h and 60 degrees of view.
inline void ApplyViewProjection(int w, int h) {
  Projection p;
  p.viewport = Viewport{0, 0, w, h};
  p.fovy = 60;
  p.aspect = static_cast<double>(w) / h;
  ApplyProjection(p);
}

// The main view's frame, in its context, at its designed size.
inline void DrawMain(const OGLModule& gl) {
  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  ApplyViewProjection(kMainW, kMainH);
  DrawMainViewFrame(gl, Scene(kObjectSun));
}

// The detail view's frame of the Earth, in its context.
inline void DrawDetail(const OGLModule& gl) {
  platform::MakeCurrent(gl.DetailDC, gl.DetailContext);
  ApplyViewProjection(kDetailW, kDetailH);
  DrawDetailViewFrame(gl, Scene(kObjectEarth), true);
}

}  // namespace fixed_scene
