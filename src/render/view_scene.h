#pragma once

#include <cstdint>

// What a view's frame is drawn from: the angles and settings of the scene, copied for the
// frame and read only.
struct ViewScene {
  uint8_t selected = 0;           // object code: 1 the Sun ... 5 the Moon, 0 none
  float orbit_angle[4] = {};      // Mercury, Venus, the Earth, the Moon around the Earth
  float spin_angle[3] = {};       // Mercury, Venus, the Earth
  float fast_spin_angle = 0;
  float slow_spin_angle = 0;
  int orbit_ring = 0;             // the "Orbit" box: 1 draws the ring
};
