#pragma once

#include <cstdint>

#include "platform/vb_bool.h"
#include "render/view_scene.h"

// Object codes: what the object list hands out and what the views draw.
enum ObjectCode : uint8_t {
  kObjectNone = 0,
  kObjectSun = 1,
  kObjectMercury = 2,
  kObjectVenus = 3,
  kObjectEarth = 4,
  kObjectMoon = 5,
};

// Per-body arrays are indexed by object code minus 2; the Moon's orbit angle sits after the Earth's.
constexpr int kMercury = 0;
constexpr int kVenus = 1;
constexpr int kEarth = 2;
constexpr int kMoonOrbit = 3;

// Everything the window owns about the model: the quit flag, the selection, every angle in
// degrees in [0, 360) and the constants the angular speeds derive from.
struct SceneState {
  VbBool Done = kVbFalse;
  uint8_t Selected = kObjectNone;
  float OrbitAngle[4] = {0, 0, 0, 0};
  float SpinAngle[3] = {0, 0, 0};
  float FastSpinAngle = 0;  // one turn in 20 s: the Sun and the corona and glow squares
  float SlowSpinAngle = 0;  // one turn in 40 s: the Moon, and the Sun in the detail view
  double OrbitalPeriod[3] = {0, 0, 0};  // seconds per orbit
  double SpinsPerOrbit[3] = {0, 0, 0};
  VbBool DetailFirstDrawn = kVbFalse;
};

// One model day per second: the Earth's year is 365.2422 s and the others follow from it.
void FillMotionConstants(SceneState& scene);

// What the views draw from for one frame: the angles, the selection and the "Orbit" value.
ViewScene ViewOf(const SceneState& scene, int orbit_ring);
