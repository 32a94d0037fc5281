#pragma once

#include <cstdint>

// A window's style as X11 window managers read it: the five fields of _MOTIF_WM_HINTS (which
// fields count, the functions the manager may offer, the decorations it draws, input mode,
// status), and what they say in full screen and back.

namespace platform::x11 {

struct MotifHints {
  uint32_t flags = 0;
  uint32_t functions = 0;
  uint32_t decorations = 0;
  int32_t input_mode = 0;
  uint32_t status = 0;
  bool operator==(const MotifHints& o) const {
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
constexpr uint32_t kEveryFunction =
    kFuncResize | kFuncMove | kFuncMinimize | kFuncMaximize | kFuncClose;
// Decorations it draws.
constexpr uint32_t kDecorAll = 1u << 0;
constexpr uint32_t kDecorBorder = 1u << 1;
constexpr uint32_t kDecorResizeHandle = 1u << 2;
constexpr uint32_t kDecorTitle = 1u << 3;
constexpr uint32_t kDecorMenu = 1u << 4;
constexpr uint32_t kDecorMinimize = 1u << 5;
constexpr uint32_t kDecorMaximize = 1u << 6;
}  // namespace motif

// The hints of the window in full screen, made from its own hints (those it had before the
// program changed them): no title bar and no border, the other decorations as they were, and
// none of the functions but close, that only when keep_close. Every other field is kept.
MotifHints FullScreenHints(const MotifHints& own, bool keep_close);

// The window's own hints again, with the decorations field in force (all of them, where its own
// hints said nothing of them): some window managers (xfwm4, fluxbox, i3) change the
// decorations only when the hints say they speak of them.
MotifHints WindowedHints(const MotifHints& own);

}  // namespace platform::x11
