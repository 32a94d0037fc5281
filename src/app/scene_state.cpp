#include "app/scene_state.h"

void FillMotionConstants(SceneState& scene) {
  // The Earth's period is stored first; the others are scaled from it in double precision.
  scene.OrbitalPeriod[kEarth] = 365.2422;
  scene.OrbitalPeriod[kMercury] = (88.0 / 365.2422) * scene.OrbitalPeriod[kEarth];
  scene.OrbitalPeriod[kVenus] = (225.0 / 365.2422) * scene.OrbitalPeriod[kEarth];
  scene.SpinsPerOrbit[kEarth] = 365.2422;
  scene.SpinsPerOrbit[kMercury] = 88.0 / 58.0;
  scene.SpinsPerOrbit[kVenus] = 225.0 / 243.0;
}

ViewScene ViewOf(const SceneState& s, int orbit_ring) {
  ViewScene v;
  v.selected = s.Selected;
  for (int i = 0; i < kOrbitAngles; ++i) v.orbit_angle[i] = s.OrbitAngle[i];
  for (int i = 0; i < kSpinningBodies; ++i) v.spin_angle[i] = s.SpinAngle[i];
  v.fast_spin_angle = s.FastSpinAngle;
  v.slow_spin_angle = s.SlowSpinAngle;
  v.orbit_ring = orbit_ring;
  return v;
}
