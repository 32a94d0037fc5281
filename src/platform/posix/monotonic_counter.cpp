#include "platform/posix/monotonic_counter.h"

#include <time.h>

namespace platform {

int64_t MonotonicCounter::Frequency() {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return 0;
  return 1'000'000'000;
}

int64_t MonotonicCounter::Count() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace platform

namespace platform {

std::unique_ptr<PerformanceCounter> CreatePerformanceCounter() {
  return std::make_unique<MonotonicCounter>();
}

}  // namespace platform
