#include "timer/vb_timer.h"

#include <gtest/gtest.h>

#include "recording_error_box.h"

namespace {

// A counter whose readings the test scripts: each Count() returns the current value.
class ScriptedCounter final : public platform::PerformanceCounter {
 public:
  explicit ScriptedCounter(int64_t frequency) : frequency_(frequency) {}
  int64_t Frequency() override { return frequency_; }
  int64_t Count() override {
    ++reads;
    return now;
  }
  int64_t now = 1'000'000;
  int reads = 0;

 private:
  int64_t frequency_;
};

constexpr int64_t kHz = 1'000'000'000;  // the platform counter's nanoseconds

class VbTimerTest : public ::testing::Test {
 protected:
  void Advance(double seconds) { counter.now += static_cast<int64_t>(seconds * kHz + 0.5); }

  ScriptedCounter counter{kHz};
  RecordingErrorBox messages;
  bool told_no_counter = false;
  VbTimer timer{counter, messages, [this] { told_no_counter = true; }};
};

TEST_F(VbTimerTest, NewTimerReadsZeroAndRunning) {
  EXPECT_EQ(timer.ElapsedSeconds().raw, 0);
  EXPECT_EQ(timer.FPS().raw, 0);
  EXPECT_EQ(timer.Paused(), 0);
  EXPECT_EQ(timer.Frequency().raw, kHz);  // the raw integer is the counts per second
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_FALSE(told_no_counter);
}

TEST_F(VbTimerTest, FrameRateIsFramesOverInterval) {
  timer.Start();
  Advance(0.016);
  EXPECT_DOUBLE_EQ(timer.UpdateTimer(1), 0.016);
  EXPECT_EQ(timer.FPS().raw, 625000);  // 62.5
  EXPECT_EQ(timer.ElapsedSeconds().raw, 160);
  Advance(0.016);
  timer.UpdateTimer(2);
  EXPECT_EQ(timer.FPS().raw, 1250000);  // 125
}

TEST_F(VbTimerTest, ElapsedSecondsQuantiseToTenThousandths) {
  timer.Start();
  Advance(0.00004);
  EXPECT_DOUBLE_EQ(timer.UpdateTimer(1), 0.00004);
  EXPECT_EQ(timer.ElapsedSeconds().raw, 0);
  Advance(0.00006);
  timer.UpdateTimer(1);
  EXPECT_EQ(timer.ElapsedSeconds().raw, 1);
}

TEST_F(VbTimerTest, PausingZeroesElapsedKeepsFpsAndFreezesUpdates) {
  timer.Start();
  Advance(0.02);
  timer.UpdateTimer(1);
  const Fixed4 fps = timer.FPS();
  timer.Paused(-1);
  EXPECT_NE(timer.Paused(), 0);
  EXPECT_EQ(timer.ElapsedSeconds().raw, 0);
  const int reads = counter.reads;
  Advance(1.0);
  EXPECT_EQ(timer.UpdateTimer(1), 0.0);
  EXPECT_EQ(counter.reads, reads);  // a paused timer does not even read the counter
  EXPECT_EQ(timer.FPS(), fps);
}

TEST_F(VbTimerTest, UnpausingMeasuresOnlyFromTheUnpause) {
  timer.Start();
  timer.Paused(-1);
  Advance(5.0);
  timer.Paused(0);
  Advance(0.25);
  EXPECT_DOUBLE_EQ(timer.UpdateTimer(1), 0.25);
  EXPECT_EQ(timer.TotalTime().raw, 2500);
}

TEST_F(VbTimerTest, TotalTimeRunsFromStartToTheLastUpdate) {
  counter.now = 3 * kHz;
  timer.Start();
  // Before any update the current reading is 0, so the total is negative.
  EXPECT_EQ(timer.TotalTime().raw, -30000);
  Advance(0.5);
  timer.UpdateTimer(1);
  Advance(0.25);
  timer.UpdateTimer(1);
  Advance(7.0);  // time since the last update is not counted
  EXPECT_EQ(timer.TotalTime().raw, 7500);
}

TEST_F(VbTimerTest, NoAdvanceBetweenReadingsKeepsTheLastFrameRate) {
  timer.Start();
  Advance(0.01);
  timer.UpdateTimer(1);
  EXPECT_EQ(timer.UpdateTimer(1), 0.0);
  EXPECT_EQ(timer.FPS().raw, 1000000);
}

TEST(VbTimerWithoutCounter, ShowsTheMessageThenTellsItsOwner) {
  ScriptedCounter counter(0);
  RecordingErrorBox messages;
  bool told_while_box_open = false;
  bool told = false;
  messages.while_open = [&](const std::string&) { told_while_box_open = told; };
  VbTimer timer(counter, messages, [&] { told = true; });
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "Your System doesn't support High Resolutiom Timer!");
  EXPECT_TRUE(told);
  EXPECT_FALSE(told_while_box_open);  // only once the user has closed the box
  EXPECT_EQ(timer.Frequency().raw, 0);
  timer.Start();
  counter.now += 100;
  EXPECT_EQ(timer.UpdateTimer(1), 0.0);  // nothing to divide by: no time passes
  EXPECT_EQ(timer.TotalTime().raw, 0);
}

}  // namespace
