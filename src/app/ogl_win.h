#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/design.h"
#include "app/layout.h"
#include "app/object_list.h"
#include "app/scene_state.h"
#include "platform/gl_surface.h"
#include "platform/gl_window_pane.h"
#include "platform/message_box.h"
#include "platform/performance_counter.h"
#include "platform/screen_metrics.h"
#include "platform/top_level_window.h"
#include "platform/x_window_services.h"
#include "render/ogl_module.h"
#include "timer/vb_timer.h"

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Group;
class Fl_Window;
class CoveredButton;
class PicturePane;
class StripFrame;

// The program's one window and its start-up object. It owns the scene state (whose Done and
// Selected are its public members), the frame timer and every control. The controls keep
// their designed names; the hidden ones are plain values that the handlers read and set.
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

  // Handlers of the window and its controls.
  void Form_Resize();
  void Command13_Click();
  void Combo_Click();
  void Check2_Click();
  void Command2_Click();
  void Timer1_Timer();
  void Picture22_Click();
  void glView1_Paint();
  void glView2_Paint();

  // True from creation until the window has been unloaded.
  bool Loaded() const { return loaded_; }
  // The process's exit status: 0 after a normal run, non-zero when start-up failed.
  int ExitStatus() const { return exit_status_; }
  platform::TopLevelWindow* TopLevel() { return window_.get(); }

  // Created on first use and kept for the window's life.
  VbTimer& FrameTimer();

  // The shared rendering handles of both views.
  const OGLModule& GL() const { return gl_; }

  // The visible controls, as designed.
  platform::GlWindowPane* glView1 = nullptr;
  StripFrame* Frame3 = nullptr;
  StripFrame* Frame4 = nullptr;
  PicturePane* Picture22 = nullptr;
  Fl_Group* Frame2 = nullptr;
  Fl_Box* Label32 = nullptr;
  CoveredButton* Command111 = nullptr;
  Fl_Check_Button* Check2 = nullptr;
  PicturePane* Picture1 = nullptr;

  // The hidden controls, as values.
  int Check1 = 0;  // the loop draws the detail view only while this is 1
  std::string Text1 = design::kText1, Text2 = design::kText2, Text3 = design::kText3,
              Text4 = design::kText4;
  ObjectList Combo;
  PixelRect Frame;   // the object list's panel, moved by the layout
  PixelRect Frame1;  // holder of the detail view
  std::array<PixelRect, 12> Desc{};
  std::unique_ptr<platform::OffscreenSurface> glView2;

 private:
  // The main view's frame into its current context, presented.
  void Render_glView1();
  void BuildControls(int inner_w, int inner_h);
  void Unload();
  void RunMainLoop();
  static void Timer1Tick(void* self);

  platform::MessageBox& messages_;
  platform::PerformanceCounter& counter_;
  platform::ScreenMetrics screen_;
  // The services go after the window they serve: declared first, destroyed last.
  std::unique_ptr<platform::XWindowServices> services_;  // the window's handle for the services
  std::unique_ptr<platform::TopLevelWindow> window_;
  OGLModule gl_;
  std::unique_ptr<VbTimer> frame_timer_;
  std::string fps_caption_;  // what Label32 shows, kept so that a tick only redraws a change
  bool loaded_ = true;
  int exit_status_ = 0;
};
