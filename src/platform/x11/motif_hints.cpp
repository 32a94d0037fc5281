#include "platform/x11/motif_hints.h"

namespace platform::x11 {

using namespace motif;

MotifHints FullScreenHints(const MotifHints& own, bool keep_close) {
  MotifHints out = own;
  // Hints that say nothing of the decorations, or say "all", ask for every one.
  const uint32_t decorations = (!(own.flags & kHintsDecorations) || (own.decorations & kDecorAll))
                                   ? kDecorMenu | kDecorMinimize | kDecorMaximize | kDecorTitle |
                                         kDecorBorder | kDecorResizeHandle
                                   : own.decorations;
  out.flags |= kHintsDecorations;
  out.decorations = decorations & ~(kDecorTitle | kDecorBorder | kDecorResizeHandle);
  // The functions its hints list (all, unless they list some), less those a full-screen
  // window does without.
  const bool listed = (own.flags & kHintsFunctions) && !(own.functions & kFuncAll);
  const uint32_t functions = listed ? own.functions : kEveryFunction;
  out.flags |= kHintsFunctions;
  out.functions = functions & (keep_close ? kFuncClose : 0u);
  return out;
}

MotifHints WindowedHints(const MotifHints& own) {
  MotifHints out = own;
  if (!(own.flags & kHintsDecorations)) {
    out.flags |= kHintsDecorations;
    out.decorations = kDecorAll;
  }
  return out;
}

}  // namespace platform::x11
