// The X11 desktop as a module of its own, so that FLTK and Xlib are loaded only on X11.

#include "platform/desktop_module.h"
#include "platform/x11/x11_open.h"

TELLUMBRA_DESKTOP_MODULE(platform::x11::OpenX11Platform)
