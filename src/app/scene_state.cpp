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
