#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// A counter that increases monotonically at a fixed number of counts per second.
class PerformanceCounter {
 public:
  virtual ~PerformanceCounter() = default;
  // Counts per second, or 0 when the machine offers no such counter.
  virtual int64_t Frequency() = 0;
  virtual int64_t Count() = 0;
};

// The system's high-resolution counter.
std::unique_ptr<PerformanceCounter> CreatePerformanceCounter();

}  // namespace platform
