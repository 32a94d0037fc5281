#pragma once

#include <cstdint>

// Flags kept in the scene state and returned by the module procedures are 16-bit values with
// true = -1 and false = 0; readers take any non-zero value as true.
using VbBool = int16_t;
constexpr VbBool kVbTrue = -1;
constexpr VbBool kVbFalse = 0;
