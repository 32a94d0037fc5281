#pragma once

#include <cstdint>

#include "core/bodies.h"

// What a view's frame is drawn from: the angles and settings of the scene, copied for the
// frame and read only.
struct ViewScene {
  uint8_t selected = kObjectNone;       // an object code
  float orbit_angle[kOrbitAngles] = {};  // by BodyIndex
  float spin_angle[kSpinningBodies] = {};
  float fast_spin_angle = 0;
  float slow_spin_angle = 0;
  int orbit_ring = 0;             // the "Orbit" box: 1 draws the ring
};
