#pragma once

#include "render/ogl_module.h"
#include "render/view_scene.h"

// One frame of the main view, into the current context (the main view's, with the modelview
// matrix current), then presented: the Sun with its corona when it is selected, the Earth on
// its orbit, the Moon around it, and the orbit ring when the box is ticked.
//
// The frame switches the depth test, blending and the lights only for the part that needs
// them and switches them back; the current colour and texture binding it leaves are the
// Moon's, and the next frame's ring and Sun start from them.
void DrawMainViewFrame(const OGLModule& gl, const ViewScene& scene);

// The ring's vertices, as the frame emits them: the first at angle 0, then from 3.14 / 180
// in steps of 3.14 / 60 while the angle is at most 6.28 (3.14, not pi).
void EmitOrbitRing();
