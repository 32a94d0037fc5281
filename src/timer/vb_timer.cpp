#include "timer/vb_timer.h"

VbTimer::VbTimer(platform::PerformanceCounter& counter, platform::ErrorBox& messages,
                 const std::function<void()>& no_counter)
    : counter_(counter) {
  CounterFrequency = counter_.Frequency();
  if (CounterFrequency == 0) {
    messages.ShowError(kNoCounterMessage);
    if (no_counter) no_counter();
  }
}

double VbTimer::SecondsBetween(int64_t from, int64_t to) const {
  // Without a counter there is no time to measure; report none rather than divide by zero.
  if (CounterFrequency == 0) return 0.0;
  // Wrapping subtraction: the difference of two raw counts is taken in 64 bits.
  const auto difference =
      static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
  return static_cast<double>(difference) / static_cast<double>(CounterFrequency);
}

double VbTimer::UpdateTimer(int16_t ElapsedFrames) {
  if (Paused() != 0) return ElapsedValue;
  CurrentCount = counter_.Count();
  ElapsedValue = SecondsBetween(PreviousCount, CurrentCount);
  PreviousCount = CurrentCount;
  // Two readings with no advance between them leave the last frame rate standing instead of
  // an infinite one.
  if (ElapsedValue != 0.0) FpsValue = static_cast<double>(ElapsedFrames) / ElapsedValue;
  return ElapsedValue;
}

void VbTimer::Start() {
  PausedFlag = 0;
  StartCount = counter_.Count();
  PreviousCount = StartCount;
  CurrentCount = 0;
}

Fixed4 VbTimer::TotalTime() const {
  return Fixed4::FromDouble(SecondsBetween(StartCount, CurrentCount));
}

void VbTimer::Paused(int16_t NewValue) {
  PausedFlag = NewValue;
  if (NewValue != 0) {
    ElapsedValue = 0;
  } else {
    Start();
  }
}
