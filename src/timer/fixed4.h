#pragma once

#include <cstdint>

// A value with exactly four decimal places, held as a signed 64-bit integer times 10000.
struct Fixed4 {
  int64_t raw = 0;

  // Rounds x * 10000 to the nearest integer, ties to even. Values beyond the 64-bit range
  // saturate and NaN becomes 0, so a division by zero upstream cannot make the cast undefined.
  static Fixed4 FromDouble(double x);
  static constexpr Fixed4 FromRaw(int64_t r) { return Fixed4{r}; }

  double ToDouble() const { return static_cast<double>(raw) / 10000.0; }

  friend bool operator==(Fixed4 a, Fixed4 b) { return a.raw == b.raw; }
  friend bool operator!=(Fixed4 a, Fixed4 b) { return a.raw != b.raw; }
};
