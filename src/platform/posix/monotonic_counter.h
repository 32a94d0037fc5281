#pragma once

#include "platform/performance_counter.h"

namespace platform {

// CLOCK_MONOTONIC in nanoseconds: 1,000,000,000 counts per second.
class MonotonicCounter final : public PerformanceCounter {
 public:
  int64_t Frequency() override;
  int64_t Count() override;
};

}  // namespace platform
