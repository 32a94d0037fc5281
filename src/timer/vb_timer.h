#pragma once

#include <cstdint>
#include <functional>

#include "platform/error_box.h"
#include "platform/performance_counter.h"
#include "timer/fixed4.h"

// A stopwatch over the performance counter. It only reads the counter: it never sleeps,
// waits or schedules anything.
class VbTimer {
 public:
  // Reads the counter frequency. Without a counter it shows its message and, once the user
  // has closed it, calls no_counter so that its owner can stop; the timer then exists with a
  // frequency of 0.
  VbTimer(platform::PerformanceCounter& counter, platform::ErrorBox& messages,
          const std::function<void()>& no_counter);

  // Closes the interval since the previous reading and returns it in seconds, unrounded.
  double UpdateTimer(int16_t ElapsedFrames);
  void Start();

  Fixed4 ElapsedSeconds() const { return Fixed4::FromDouble(ElapsedValue); }
  // The raw counts per second, typed as Fixed4.
  Fixed4 Frequency() const { return Fixed4::FromRaw(CounterFrequency); }
  Fixed4 FPS() const { return Fixed4::FromDouble(FpsValue); }
  int16_t Paused() const { return PausedFlag; }
  Fixed4 TotalTime() const;
  void Paused(int16_t NewValue);

  // "Resolutiom" is the message's own spelling, kept as users have always seen it.
  static constexpr const char* kNoCounterMessage =
      "Your System doesn't support High Resolutiom Timer!";

 private:
  double SecondsBetween(int64_t from, int64_t to) const;

  platform::PerformanceCounter& counter_;
  double ElapsedValue = 0;
  double FpsValue = 0;
  int16_t PausedFlag = 0;
  int64_t CounterFrequency = 0;
  int64_t StartCount = 0;
  int64_t PreviousCount = 0;
  int64_t CurrentCount = 0;
};
