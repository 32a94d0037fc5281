#pragma once

#include <cstdint>

#include "core/vb_bool.h"
#include "platform/window_services.h"
#include "window/window_state.h"

// The borderless full-screen mode of the main window and the way back.

// The screen as the switch sees it: its size in twips and its twips per pixel.
struct ScreenTwips {
  float width_twips = 0, height_twips = 0;
  float twips_per_pixel_x = 15, twips_per_pixel_y = 15;
};

VbBool IsFullScreen(const WindowServiceState& state);

// Enters (Enable true) or leaves full screen. On entering, KeepClose true leaves the close
// command in the window's menu, false removes it with the rest. A request for the mode already
// in force does nothing at all.
void SetFullScreen(WindowServiceState& state, platform::WindowServices* TargetWindow,
                   VbBool Enable, VbBool KeepClose, const ScreenTwips& screen);

// The full-screen size: each side's twips and twips per pixel rounded to whole numbers (ties
// to even) before a truncating division, so that 7.5 twips a pixel counts as 8.
struct PixelSize {
  int32_t cx = 0, cy = 0;
};
PixelSize FullScreenSize(const ScreenTwips& screen);

// The style without its caption and sizing border: no title bar and no frame, every other
// part as it was.
platform::WindowStyle WithoutCaptionAndSizingBorder(const platform::WindowStyle& style);
