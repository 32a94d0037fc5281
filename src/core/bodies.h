#pragma once

#include <cstdint>

// The bodies of the model, in the two ways the program counts them.

// Object codes: what the object list hands out, what Selected holds and what the views draw.
enum ObjectCode : uint8_t {
  kObjectNone = 0,
  kObjectSun = 1,
  kObjectMercury = 2,
  kObjectVenus = 3,
  kObjectEarth = 4,
  kObjectMoon = 5,
};

// Indexes into the per-body angle and period arrays: the moving bodies from Mercury on, each at
// its object code minus 2. The Moon's orbit angle sits after the Earth's; the Moon has no spin
// or period entry of its own.
enum BodyIndex : int {
  kMercury = kObjectMercury - kObjectMercury,
  kVenus = kObjectVenus - kObjectMercury,
  kEarth = kObjectEarth - kObjectMercury,
  kMoonOrbit = kEarth + 1,
};
constexpr int kOrbitAngles = 4;   // Mercury, Venus, the Earth, the Moon around the Earth
constexpr int kSpinningBodies = 3;  // Mercury, Venus, the Earth

constexpr BodyIndex BodyIndexOf(ObjectCode planet) {
  return static_cast<BodyIndex>(planet - kObjectMercury);
}
