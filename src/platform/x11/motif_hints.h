#pragma once

#include <cstdint>

#include "platform/window_services.h"

// A window's style as X11 window managers read it: the five fields of _MOTIF_WM_HINTS (which
// fields count, the functions the manager may offer, the decorations it draws, input mode,
// status), and how the program's style and menu commands map onto them.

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

// The parts of the frame the hints ask for: hints that say nothing of the decorations, or say
// "all", ask for every part.
WindowStyle StyleOf(const MotifHints& hints);

// Hints that ask for `style`, made from the window's own hints (those it had before the
// program changed them). The window's own style comes back as its own hints, with the
// decorations field in force (all of them, where the own hints said nothing of them); any
// other style names its decorations one by one. Every other field is kept.
MotifHints HintsFor(const WindowStyle& style, const MotifHints& own);

// The functions the window's menu offers, as the hints list them: all of them unless the
// hints list some.
uint32_t ListedFunctions(const MotifHints& hints);

// The function a menu command stands for; 0 for those without one here (Restore and the
// separator).
uint32_t FunctionOf(MenuCommand command);

}  // namespace platform::x11
