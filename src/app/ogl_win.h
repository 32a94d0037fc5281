#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/design.h"
#include "app/layout.h"
#include "app/object_list.h"
#include "app/scene_state.h"
#include "platform/controls.h"
#include "platform/error_box.h"
#include "platform/performance_counter.h"
#include "platform/platform.h"
#include "render/ogl_module.h"
#include "timer/vb_timer.h"
#include "window/window_state.h"

// The program's one window and its start-up object. It owns the scene state, the frame timer,
// the window services' state and every control, and gets the desktop, the message box and
// the counter from outside. The handlers keep the designed names and delegate.
class OGLWin {
 public:
  OGLWin(platform::Platform& platform, platform::ErrorBox& messages,
         platform::PerformanceCounter& counter);
  ~OGLWin();
  OGLWin(const OGLWin&) = delete;
  OGLWin& operator=(const OGLWin&) = delete;

  // Start-up, then the main loop until Done. Returns when the loop ends or start-up fails.
  void Form_Load();
  // Shutdown. The window always closes.
  void Form_Unload();

  // Handlers of the window and its controls.
  void Form_Resize();
  // The window's resolution changed: everything is laid out again as a start at the new one
  // would, the size limits included.
  void Form_Rescale();
  void Command13_Click();
  void Combo_Click();
  void Check2_Click();
  void Timer1_Timer();
  void Picture22_Click();
  // F11 switches full screen on and off, and Escape leaves it, both exactly as the button
  // does; Escape in a window does nothing.
  void Form_KeyDown(platform::WindowKey key);
  // The desktop changed the window itself (ended its full screen): followed as if asked here.
  void Desktop_Change(platform::DesktopChange change);
  void glView1_Paint();
  void glView2_Paint();

  // The quit flag and the selected body, true = -1.
  VbBool Done() const { return scene_.Done; }
  uint8_t Selected() const { return scene_.Selected; }

  // True from creation until the window has been unloaded.
  bool Loaded() const { return loaded_; }
  // The process's exit status: 0 after a normal run, non-zero when start-up failed.
  int ExitStatus() const { return exit_status_; }
  platform::TopLevelWindow& TopLevel() { return *window_; }
  const WindowServiceState& WindowState() const { return window_state_; }

  // Created on first use and kept for the window's life.
  VbTimer& FrameTimer();

  // The visible controls, as designed; the window owns them.
  struct VisibleControls {
    platform::GlPane* glView1 = nullptr;
    platform::Frame* Frame3 = nullptr;
    platform::Frame* Frame4 = nullptr;
    platform::PicturePane* Picture22 = nullptr;
    platform::Frame* Frame2 = nullptr;
    platform::Label* Label32 = nullptr;
    platform::PushButton* Command111 = nullptr;
    platform::CheckBox* Check2 = nullptr;
    platform::PicturePane* Picture1 = nullptr;
  };
  const VisibleControls& Controls() const { return controls_; }

  // The hidden controls that the handlers read and set, as values.
  struct HiddenControls {
    explicit HiddenControls(std::function<void()> combo_click) : Combo(std::move(combo_click)) {}
    int Check1 = 0;  // the loop draws the detail view only while this is 1
    std::string Text1 = design::kText1, Text2 = design::kText2, Text3 = design::kText3;
    ObjectList Combo;
    PixelRect Frame;  // the object list's panel, moved by the layout
    std::unique_ptr<platform::OffscreenSurface> glView2;
    int glView2_width = 0, glView2_height = 0;
  };
  const HiddenControls& Hidden() const { return hidden_; }

 private:
  // Designed, set at creation and never read: kept so that the window stays as designed.
  struct UnreadDesignValues {
    std::string Text4 = design::kText4;
    PixelRect Frame1;  // holder of the detail view
    std::array<PixelRect, 12> Desc{};
  };

  // Where the designed controls go at a resolution, in pixels, and their captions' size.
  struct Places {
    platform::ControlRect glView1, Frame3, Command111, Frame2, Label32, Picture22, Frame4, Picture1, Check2,
        Frame1, Frame;
    int glView2_width = 0, glView2_height = 0;
    int arial_px = 11;
  };
  static Places PlacesAt(const platform::ScreenMetrics& screen);
  static platform::TextStyle ReadOutStyle(const Places& p);
  static platform::TextStyle OrbitCaptionStyle(const Places& p);
  // The screen at the window's own resolution, where it has one.
  platform::ScreenMetrics WindowMetrics();

  // The main view's frame into its current context, presented.
  void Render_glView1();
  void BuildControls(int inner_w, int inner_h);
  void Unload();
  void RunMainLoop();

  platform::Platform& platform_;
  platform::ErrorBox& messages_;
  platform::PerformanceCounter& counter_;
  platform::ScreenMetrics screen_;
  SceneState scene_;
  WindowServiceState window_state_;
  std::unique_ptr<platform::TopLevelWindow> window_;
  VisibleControls controls_;
  HiddenControls hidden_;
  UnreadDesignValues unread_;
  int image_scale_ = 1;  // the program's own pictures are drawn this many times as large
  OGLModule gl_;
  std::unique_ptr<VbTimer> frame_timer_;
  std::unique_ptr<platform::PeriodicTimer> timer1_;  // the read-out's, from creation to unload
  std::string fps_caption_;  // what Label32 shows, kept so that a tick only redraws a change
  bool loaded_ = true;
  int exit_status_ = 0;
};
