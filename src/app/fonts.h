#pragma once

#include <FL/Enumerations.H>

// "Arial", which fontconfig resolves to Liberation Sans (the same metrics).
Fl_Font Arial();
Fl_Font ArialBold();

// A point size as FLTK's pixel size on a display with the given twips (1/1440 inch) per pixel:
// 8.25 points is 11 pixels at 96 dpi.
int PointsToPixels(double points, float twips_per_pixel);
