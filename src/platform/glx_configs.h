#pragma once

// Internal to the platform layer: the GLX side of the pixel formats, shared by the surfaces.

#include <GL/glx.h>

namespace platform::glx {

Display* Dpy();
// The config behind a 1-based format number, or null.
GLXFBConfig ConfigOf(int format);
GLXPbuffer MakePbuffer(int format, int width, int height);
// Makes nothing current if d is the current drawable, so that it can be destroyed.
void ReleaseDrawable(GLXDrawable d);

}  // namespace platform::glx
