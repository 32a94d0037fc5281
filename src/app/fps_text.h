#pragma once

#include <string>

// The read-out's caption: "FPS  " and the rate as a whole number, rounded half away from zero,
// with no digits at all when it rounds to 0.
std::string FpsCaption(double fps);
