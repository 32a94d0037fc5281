#include "app/motion.h"

void AdvanceAngle(float& angle, double period, double e) {
  // Divided in this order, period / e first, so the increments match the model's arithmetic.
  angle = static_cast<float>(static_cast<double>(angle) + 360.0 / (period / e));
  if (angle >= 360.0f) angle = 0.0f;
}

void UpdateMotion(SceneState& scene, double e) {
  for (int n = kObjectMercury; n <= kObjectEarth; ++n) {
    const int k = BodyIndexOf(static_cast<ObjectCode>(n));
    // The Earth's orbit is advanced below, together with the Moon that it carries.
    if (n != scene.Selected && n != kObjectEarth) {
      AdvanceAngle(scene.OrbitAngle[k], scene.OrbitalPeriod[k], e);
    }
    AdvanceAngle(scene.SpinAngle[k], scene.OrbitalPeriod[k] / scene.SpinsPerOrbit[k], e);
  }
  if (scene.Selected != kObjectMoon) {
    if (scene.Selected != kObjectEarth) {
      AdvanceAngle(scene.OrbitAngle[kEarth], scene.OrbitalPeriod[kEarth], e);
    }
    AdvanceAngle(scene.OrbitAngle[kMoonOrbit], scene.OrbitalPeriod[kEarth] / kMoonOrbitsPerYear, e);
  }
  AdvanceAngle(scene.FastSpinAngle, kFastSpinPeriod, e);
  AdvanceAngle(scene.SlowSpinAngle, kSlowSpinPeriod, e);
}
