#pragma once

// The numbers the program and its page (web_page.js) both speak in: written here once, and
// given to the page's script by a tool that prints them (tools/web_shared_js.cpp) into
// tellumbra_shared.js, which the build puts before the page's own code.

namespace platform::web {

// What the page's queue holds: {kind, target, a, b}. Target 0 is the page itself.
enum EventKind : int {
  kNoEvent = 0,
  kClick = 1,        // a check box's change or a picture pane's click
  kTimerTick = 2,    // target: the timer's number
  kResized = 3,      // the page (target 0) or the window's element
  kKey = 4,          // a: kF11Key or kEscapeKey
  kPaint = 5,        // a GL pane's box took another size
  kFullScreen = 6,   // a: whether the page is in full screen now
  kContextLost = 7,  // a GL pane's WebGL context is gone
  kVisibility = 8,   // the page was hidden or shown
};
enum KeyCode : int { kF11Key = 1, kEscapeKey = 2 };

// The elements the page makes for the program's controls.
enum ElementKind : int {
  kFrameElement = 0,
  kLabelElement = 1,
  kCheckElement = 2,
  kButtonElement = 3,
  kPictureElement = 4,
  kGlElement = 5,
};

// What tellumbra_window_metric reads of the window's element, in device pixels.
enum WindowMetric : int { kWidthMetric = 0, kHeightMetric = 1, kLeftMetric = 2, kTopMetric = 3 };

}  // namespace platform::web
