#include "platform/x11/motif_hints.h"

namespace platform::x11 {

namespace {

using namespace motif;

struct PartDecorations {
  uint32_t part;
  uint32_t decorations;
};
constexpr PartDecorations kParts[] = {
    {kStyleCaption, kDecorTitle},
    {kStyleSizingBorder, kDecorBorder | kDecorResizeHandle},
    {kStyleSystemMenu, kDecorMenu},
    {kStyleMinimizeBox, kDecorMinimize},
    {kStyleMaximizeBox, kDecorMaximize},
};

}  // namespace

WindowStyle StyleOf(const MotifHints& hints) {
  if (!(hints.flags & kHintsDecorations) || (hints.decorations & kDecorAll)) return WindowStyle{};
  WindowStyle style{0};
  for (const PartDecorations& p : kParts) {
    if (hints.decorations & p.decorations) style.parts |= p.part;
  }
  return style;
}

MotifHints HintsFor(const WindowStyle& style, const MotifHints& own) {
  MotifHints out = own;
  if (StyleOf(own) == style) {
    // Some window managers (xfwm4, fluxbox, i3) change the decorations only when the hints
    // say they speak of them: the way back names "all" rather than saying nothing.
    if (!(own.flags & kHintsDecorations)) {
      out.flags |= kHintsDecorations;
      out.decorations = kDecorAll;
    }
    return out;
  }
  out.flags |= kHintsDecorations;
  out.decorations = 0;
  for (const PartDecorations& p : kParts) {
    if (style.parts & p.part) out.decorations |= p.decorations;
  }
  return out;
}

uint32_t ListedFunctions(const MotifHints& hints) {
  const bool listed = (hints.flags & kHintsFunctions) && !(hints.functions & kFuncAll);
  return listed ? hints.functions : kEveryFunction;
}

uint32_t FunctionOf(MenuCommand command) {
  switch (command) {
    case MenuCommand::kSize: return kFuncResize;
    case MenuCommand::kMove: return kFuncMove;
    case MenuCommand::kMinimize: return kFuncMinimize;
    case MenuCommand::kMaximize: return kFuncMaximize;
    case MenuCommand::kClose: return kFuncClose;
    case MenuCommand::kRestore:
    case MenuCommand::kSeparator: break;
  }
  return 0;
}

}  // namespace platform::x11
