#pragma once

#include <memory>

#include "app/scene_state.h"
#include "platform/message_box.h"
#include "platform/gl_surface.h"
#include "platform/gl_window_pane.h"
#include "platform/performance_counter.h"
#include "platform/screen_metrics.h"
#include "render/ogl_module.h"
#include "timer/vb_timer.h"

class MainWindow;
class Fl_Window;

// The program's one window and its start-up object. It owns the scene state (whose Done and
// Selected are its public members), the frame timer and every control.
class OGLWin : public SceneState {
 public:
  OGLWin(platform::MessageBox& messages, platform::PerformanceCounter& counter);
  ~OGLWin();
  OGLWin(const OGLWin&) = delete;
  OGLWin& operator=(const OGLWin&) = delete;

  // Start-up, then the main loop until Done. Returns when the loop ends or start-up fails.
  void Form_Load();
  // Shutdown. The window always closes.
  void Form_Unload();

  // True from creation until the window has been unloaded.
  bool Loaded() const { return loaded_; }
  // The process's exit status: 0 after a normal run, non-zero when start-up failed.
  int ExitStatus() const { return exit_status_; }
  Fl_Window* TopLevel();

  // Created on first use and kept for the window's life.
  VbTimer& FrameTimer();

  // The shared rendering handles of both views.
  const OGLModule& GL() const { return gl_; }

 private:
  void Unload();
  void RunMainLoop();
  void PlaceCentred();

  platform::MessageBox& messages_;
  platform::PerformanceCounter& counter_;
  platform::ScreenMetrics screen_;
  std::unique_ptr<MainWindow> window_;
  platform::GlWindowPane* glView1 = nullptr;  // owned by window_
  std::unique_ptr<platform::OffscreenSurface> glView2;
  OGLModule gl_;
  std::unique_ptr<VbTimer> frame_timer_;
  bool loaded_ = true;
  int exit_status_ = 0;
};
