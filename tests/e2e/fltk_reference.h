#pragma once

// What FLTK draws for a piece of text, drawn here on the same display with the same fonts,
// to compare the program's pixels against.

#include <string>

#include "x_harness.h"

namespace e2e {

// A label's caption as FLTK lays it out in a w x h box: centred and wrapping, in "Arial"
// (Liberation Sans) of size_px, colour rgb, on black.
Image DrawWrappedCaption(const std::string& text, int w, int h, int size_px, Rgb colour);

// The width of the tooltip window FLTK opens for text.
int TooltipWidth(const std::string& text);

}  // namespace e2e
