#pragma once

#include "render/ogl_module.h"
#include "render/view_scene.h"

// One frame of the detail view, into the current context (the detail view's, with the
// modelview matrix current), then presented: the selected body alone, 9 in front of the eye,
// turning about its own axis; nothing but the clear colour when no body is selected.
//
// first_drawn is the scene's "a body has been drawn here" flag, and the frame's result is its
// new value: while it is false, the Sun's corona comes out at a tenth of its size. Every
// body but the Earth sets it.
bool DrawDetailViewFrame(const OGLModule& gl, const ViewScene& scene, bool first_drawn);
