// The window object on the test display, without starting its loop.

#include <gtest/gtest.h>

#include "app/ogl_win.h"

#include <FL/Fl_Box.H>
#include "recording_message_box.h"

namespace {

class NoCounter final : public platform::PerformanceCounter {
 public:
  int64_t Frequency() override { return 0; }
  int64_t Count() override { return 0; }
};

TEST(OGLWinFrameTimer, MissingCounterIsReportedAndStopsTheLoop) {
  RecordingMessageBox messages;
  NoCounter counter;
  OGLWin win(messages, counter);
  bool done_while_box_open = true;
  messages.while_open = [&](const std::string&) { done_while_box_open = win.Done != 0; };
  EXPECT_EQ(win.Done, 0);
  win.FrameTimer();
  ASSERT_EQ(messages.texts, std::vector<std::string>{"Your System doesn't support High Resolutiom Timer!"});
  EXPECT_FALSE(done_while_box_open);
  EXPECT_EQ(win.Done, -1);
  win.FrameTimer();  // created once: no second message
  EXPECT_EQ(messages.texts.size(), 1u);
}

}  // namespace

namespace {

TEST(OGLWinReadOut, ATickBeforeStartUpCreatesTheFrameTimer) {
  // As when a start-up message box is open: the read-out's first tick makes the timer, and a
  // timer without a counter says so.
  RecordingMessageBox messages;
  NoCounter counter;
  OGLWin win(messages, counter);
  win.Timer1_Timer();
  EXPECT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(win.Done, -1);
  EXPECT_STREQ(win.Label32->label(), "FPS  ");
}

}  // namespace
