#pragma once

#include "app/scene_state.h"

// The Moon circles the Earth 12.3683 times in one of the Earth's years.
constexpr double kMoonOrbitsPerYear = 12.3683;
constexpr double kFastSpinPeriod = 20.0;
constexpr double kSlowSpinPeriod = 40.0;

// Turns angle by the part of a full turn that e seconds make of period, and sets it to exactly
// 0 once it reaches 360, dropping whatever the increment carried past the full turn.
void AdvanceAngle(float& angle, double period, double e);

// Advances every angle by e seconds (e > 0). The selected body's orbit is held still so the
// detail view can show it in place; selecting the Moon holds the Earth too.
void UpdateMotion(SceneState& scene, double e);
