#pragma once

// OpenGL 1.1 and GLU for the shared code, the one way they come in. On Windows the system's
// <GL/gl.h> wants <windows.h> for two calling-convention macros; defining them here keeps
// <windows.h>, and its macros that rename ordinary words, out of everything but the Win32
// backend. They are taken away again afterwards, unless someone else had defined them.

#if defined(_WIN32)
#if !defined(APIENTRY)
#define APIENTRY __stdcall
#define TELLUMBRA_DEFINED_APIENTRY
#endif
#if !defined(WINGDIAPI)
#define WINGDIAPI __declspec(dllimport)
#define TELLUMBRA_DEFINED_WINGDIAPI
#endif
#if !defined(CALLBACK)
#define CALLBACK __stdcall
#define TELLUMBRA_DEFINED_CALLBACK
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>

// GL_BGR_EXT is OpenGL 1.1's extension name for BGR source data; some headers give only the
// OpenGL 1.2 name.
#if !defined(GL_BGR_EXT)
#define GL_BGR_EXT 0x80E0
#endif

#if defined(TELLUMBRA_DEFINED_APIENTRY)
#undef APIENTRY
#undef TELLUMBRA_DEFINED_APIENTRY
#endif
#if defined(TELLUMBRA_DEFINED_WINGDIAPI)
#undef WINGDIAPI
#undef TELLUMBRA_DEFINED_WINGDIAPI
#endif
#if defined(TELLUMBRA_DEFINED_CALLBACK)
#undef CALLBACK
#undef TELLUMBRA_DEFINED_CALLBACK
#endif
