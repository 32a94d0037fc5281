// Prints the numbers the program and its page share as the page's script reads them: one
// object, TellumbraShared, before the page's own code. Built for the machine that builds.

#include <cstdio>

#include "platform/web/web_shared.h"
#include "render/picture_limits.h"

int main() {
  using namespace platform::web;
  struct Named {
    const char* name;
    long long value;
  };
  const Named numbers[] = {
      {"kClick", kClick},
      {"kTimerTick", kTimerTick},
      {"kResized", kResized},
      {"kKey", kKey},
      {"kPaint", kPaint},
      {"kFullScreen", kFullScreen},
      {"kContextLost", kContextLost},
      {"kVisibility", kVisibility},
      {"kF11Key", kF11Key},
      {"kEscapeKey", kEscapeKey},
      {"kFrameElement", kFrameElement},
      {"kLabelElement", kLabelElement},
      {"kCheckElement", kCheckElement},
      {"kButtonElement", kButtonElement},
      {"kPictureElement", kPictureElement},
      {"kGlElement", kGlElement},
      {"kWidthMetric", kWidthMetric},
      {"kHeightMetric", kHeightMetric},
      {"kLeftMetric", kLeftMetric},
      {"kTopMetric", kTopMetric},
      // The largest file the page fetches: the largest picture the program reads.
      {"kLargestFetch", static_cast<long long>(kMaxPictureFileBytes)},
  };
  std::printf("// Made by the build from platform/web/web_shared.h and render/picture_limits.h.\nvar TellumbraShared = {\n");
  for (const Named& n : numbers) std::printf("  %s: %lld,\n", n.name, n.value);
  std::printf("};\n");
  return 0;
}
