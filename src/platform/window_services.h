#pragma once

#include <cstdint>

// The window-manager services the full-screen toggle and the size limits work through, as a
// small interface so that their logic runs against a fake in tests. The X11 implementation is
// XWindowServices (x_window_services.h).

namespace platform {

// An outer window rectangle (frame included) in screen coordinates.
struct WindowRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const WindowRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// A window's style on this platform: what the window manager was asked for about it, the
// five fields of _MOTIF_WM_HINTS (which fields count, the functions it may offer, the
// decorations it draws, input mode, status).
struct WindowStyle {
  uint32_t flags = 0;
  uint32_t functions = 0;
  uint32_t decorations = 0;
  int32_t input_mode = 0;
  uint32_t status = 0;
  bool operator==(const WindowStyle& o) const {
    return flags == o.flags && functions == o.functions && decorations == o.decorations &&
           input_mode == o.input_mode && status == o.status;
  }
};

namespace motif {
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
// Functions the window manager offers.
constexpr uint32_t kFuncAll = 1u << 0;
constexpr uint32_t kFuncResize = 1u << 1;
constexpr uint32_t kFuncMove = 1u << 2;
constexpr uint32_t kFuncMinimize = 1u << 3;
constexpr uint32_t kFuncMaximize = 1u << 4;
constexpr uint32_t kFuncClose = 1u << 5;
constexpr uint32_t kEveryFunction = kFuncResize | kFuncMove | kFuncMinimize | kFuncMaximize | kFuncClose;
// Decorations it draws.
constexpr uint32_t kDecorAll = 1u << 0;
constexpr uint32_t kDecorBorder = 1u << 1;
constexpr uint32_t kDecorResizeHandle = 1u << 2;
constexpr uint32_t kDecorTitle = 1u << 3;
constexpr uint32_t kDecorMenu = 1u << 4;
constexpr uint32_t kDecorMinimize = 1u << 5;
constexpr uint32_t kDecorMaximize = 1u << 6;
constexpr uint32_t kEveryDecoration =
    kDecorBorder | kDecorResizeHandle | kDecorTitle | kDecorMenu | kDecorMinimize | kDecorMaximize;

// The decorations a style asks for, each named: a style that says nothing of them, or says
// "all", gets every one.
inline uint32_t EffectiveDecorations(const WindowStyle& s) {
  if (!(s.flags & kHintsDecorations) || (s.decorations & kDecorAll)) return kEveryDecoration;
  return s.decorations;
}
}  // namespace motif

// The commands of a window's system menu: what the window manager lets the user do with it.
enum SystemCommand : uint32_t {
  kScSize = 0xF000,
  kScMove = 0xF010,
  kScMinimize = 0xF020,
  kScMaximize = 0xF030,
  kScClose = 0xF060,
  kScRestore = 0xF120,
  kScSeparator = 0,  // the entry without a command: the line above Close
};

// The size-limit query's record: five points of two 32-bit integers, 40 bytes.
struct Point32 {
  int32_t x = 0, y = 0;
};
struct MinMaxInfo {
  Point32 ptReserved;
  Point32 ptMaxSize;
  Point32 ptMaxPosition;
  Point32 ptMinTrackSize;
  Point32 ptMaxTrackSize;
};
static_assert(sizeof(MinMaxInfo) == 40, "the query's record is 40 bytes");

class WindowServices;
using WindowHandle = WindowServices*;
// The window's procedure for the queries the platform asks it; on this platform the
// size-limit query is the only message routed through it.
using WindowProc = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
constexpr uint32_t kWmGetMinMaxInfo = 0x0024;  // lparam: a MinMaxInfo*

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Holds back drawing on the screen (true) until released (false).
  virtual void LockWindowUpdate(bool lock) = 0;
  virtual WindowRect GetWindowRect() = 0;
  virtual WindowStyle GetWindowStyle() = 0;
  virtual void SetWindowStyle(const WindowStyle& style) = 0;
  // Places the outer rectangle and takes the window out of the topmost layer.
  virtual void SetWindowPosNotTopmost(int x, int y, int cx, int cy) = 0;
  // revert false: whether the window has a system menu to change; revert true: puts back
  // the default menu (and answers false).
  virtual bool GetSystemMenu(bool revert) = 0;
  virtual void DeleteMenu(uint32_t command) = 0;
  // Shows the menu's changes.
  virtual void DrawMenuBar() = 0;

  // Sets the window's procedure and returns the one it replaces.
  virtual WindowProc SetWindowProc(WindowProc proc) = 0;
  virtual intptr_t CallWindowProc(WindowProc proc, uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
  // What the platform does with a message by default.
  virtual intptr_t DefWindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
};

}  // namespace platform
