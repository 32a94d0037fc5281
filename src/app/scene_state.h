#pragma once

#include <cstdint>

#include "core/bodies.h"
#include "core/vb_bool.h"
#include "render/view_scene.h"

// Everything the window owns about the model: the quit flag, the selection, every angle in
// degrees in [0, 360) and the constants the angular speeds derive from.
struct SceneState {
  VbBool Done = kVbFalse;
  uint8_t Selected = kObjectNone;
  float OrbitAngle[kOrbitAngles] = {0, 0, 0, 0};  // by BodyIndex
  float SpinAngle[kSpinningBodies] = {0, 0, 0};
  float FastSpinAngle = 0;  // one turn in 20 s: the Sun and the corona and glow squares
  float SlowSpinAngle = 0;  // one turn in 40 s: the Moon, and the Sun in the detail view
  double OrbitalPeriod[kSpinningBodies] = {0, 0, 0};  // seconds per orbit
  double SpinsPerOrbit[kSpinningBodies] = {0, 0, 0};
  VbBool DetailFirstDrawn = kVbFalse;
};

// One model day per second: the Earth's year is 365.2422 s and the others follow from it.
void FillMotionConstants(SceneState& scene);

// What the views draw from for one frame: the angles, the selection and the "Orbit" value.
ViewScene ViewOf(const SceneState& scene, int orbit_ring);
