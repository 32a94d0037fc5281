#pragma once

#include <cstdint>

// The services the full-screen toggle and the size limits ask of the desktop, in this
// program's terms: the window's outer rectangle, the parts of its frame, the commands its
// window menu offers, and a chain of window procedures that answers the platform's size-limit
// query. Portable code decides what to ask; each backend carries it out its own way.

namespace platform {

// An outer window rectangle (frame included) in screen pixels.
struct WindowRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The parts of the frame that the window manager draws around a window.
enum WindowStylePart : uint32_t {
  kStyleCaption = 1u << 0,       // the title bar
  kStyleSizingBorder = 1u << 1,  // the border and its resize handles
  kStyleSystemMenu = 1u << 2,    // the window menu's button
  kStyleMinimizeBox = 1u << 3,
  kStyleMaximizeBox = 1u << 4,
};
constexpr uint32_t kEveryStylePart =
    kStyleCaption | kStyleSizingBorder | kStyleSystemMenu | kStyleMinimizeBox | kStyleMaximizeBox;

struct WindowStyle {
  uint32_t parts = kEveryStylePart;
  bool operator==(const WindowStyle& o) const { return parts == o.parts; }
};

// The commands of a window's menu: what the window manager lets the user do with it.
enum class MenuCommand { kRestore, kMove, kSize, kMinimize, kMaximize, kSeparator, kClose };

struct PixelPoint {
  int32_t x = 0, y = 0;
};

// The widths of the frame the desktop draws around a window's client area.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents& o) const {
    return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
  }
};

// The size-limit query: the platform fills in what it allows on its own and the window's
// procedure may narrow it. Outer sizes, frame included.
struct SizeLimitQuery {
  PixelPoint reserved;
  PixelPoint max_size;        // a maximised window's size
  PixelPoint max_position;    // and its top-left corner
  PixelPoint min_track_size;  // the smallest size the user can drag the window to
  PixelPoint max_track_size;  // the largest
};

// A message from the platform to a window's procedure. The size-limit query is the only one
// this platform sends; any other is handed along the chain untouched.
struct WindowMessage {
  enum class Kind { kSizeLimitQuery, kOther };
  Kind kind = Kind::kOther;
  SizeLimitQuery* size_limits = nullptr;  // with kSizeLimitQuery
  uint32_t id = 0;                        // with kOther: which message, for whoever knows it
};

class WindowServices;
using WindowHandle = WindowServices*;

// A window procedure: a function and the owner it is called for, so that a procedure can
// reach its own state without a global.
struct WindowProc {
  using Function = long (*)(void* owner, WindowHandle window, WindowMessage& message);
  Function function = nullptr;
  void* owner = nullptr;

  explicit operator bool() const { return function != nullptr; }
  bool operator==(const WindowProc& o) const { return function == o.function && owner == o.owner; }
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Holds back drawing on the screen (true) until released (false).
  virtual void LockWindowUpdate(bool lock) = 0;
  virtual bool DrawingHeld() const = 0;
  virtual WindowRect GetWindowRect() = 0;
  virtual WindowStyle GetWindowStyle() = 0;
  virtual void SetWindowStyle(const WindowStyle& style) = 0;
  // Places the outer rectangle and takes the window out of the topmost layer.
  virtual void SetWindowPosNotTopmost(int x, int y, int cx, int cy) = 0;
  // revert false: whether the window has a menu to change; revert true: puts back the default
  // menu (and answers false).
  virtual bool GetSystemMenu(bool revert) = 0;
  virtual void DeleteMenu(MenuCommand command) = 0;
  // Shows the menu's changes.
  virtual void DrawMenuBar() = 0;

  // Sets the window's procedure and returns the one it replaces (none at first).
  virtual WindowProc SetWindowProc(WindowProc proc) = 0;
  // What the platform does with a message by default.
  virtual long DefaultProc(WindowMessage& message) = 0;

  // Hands a message to proc, or to the default when there is none.
  long CallProc(WindowProc proc, WindowMessage& message) {
    return proc ? proc.function(proc.owner, this, message) : DefaultProc(message);
  }
};

// The client sizes a window may take, as its procedure answers the size-limit query.
struct ClientSizeLimits {
  int min_w = 1, min_h = 1;
  bool bounded = false;  // whether there is a largest size at all
  int max_w = 0, max_h = 0;
};

// Asks proc the size-limit query as a desktop does, with what the desktop allows on its own
// (any size from the frame up; maximised, the screen and the frame), and turns the outer
// sizes it answers into client sizes. The smallest size is taken less min_frame and the
// largest less max_frame: the frame can be thinner while the window is maximised. A window
// without a sizing border has no largest size to keep to.
ClientSizeLimits QuerySizeLimits(WindowServices& window, WindowProc proc, int screen_w, int screen_h,
                                 const FrameExtents& min_frame, const FrameExtents& max_frame,
                                 bool sizing_border);

}  // namespace platform
