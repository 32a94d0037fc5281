// The benchmark's Wayland floor: a bare xdg-shell client with one EGL window surface the size
// of the program's main view (swap interval 0, desktop OpenGL), drawing exactly the main
// view's frame through the program's own renderer, with no frame, no subsurfaces and no
// controls around it. Runs for SECONDS under the compositor WAYLAND_DISPLAY names, then prints
// "<frames> <seconds> <peak resident kB>". It sets the allocator's policy as the program
// does, for its pictures go through the same loader. Usage: bare_wayland SECONDS

#include <EGL/egl.h>
#include <sys/resource.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/design.h"
#include "app/layout.h"
#include "app/motion.h"
#include "app/scene_state.h"
#include "app/units.h"
#include "platform/executable_dir.h"
#include "platform/gl_surface.h"
#include "platform/memory_policy.h"
#include "render/main_view.h"
#include "render/ogl_module.h"
#include "render/projection.h"
#include "xdg-shell-client-protocol.h"

namespace {

struct Client {
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  xdg_wm_base* wm_base = nullptr;
  bool configured = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* c = static_cast<Client*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    c->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    c->wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    static const xdg_wm_base_listener kPing{[](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
    xdg_wm_base_add_listener(c->wm_base, &kPing, c);
  }
}

// Both views' contexts on the one window surface: the renderer's set-up makes two.
class EglWindowSurface final : public platform::GlSurface {
 public:
  EglWindowSurface(EGLDisplay display, EGLConfig config, EGLSurface surface)
      : display_(display), config_(config), surface_(surface) {}
  platform::RenderContext CreateContext() override {
    const EGLContext context = eglCreateContext(display_, config_, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) return nullptr;
    return std::make_unique<Context>(display_, context);
  }
  bool MakeCurrent(platform::GlContext* rc) override {
    auto* context = static_cast<Context*>(rc);
    return eglMakeCurrent(display_, surface_, surface_, context ? context->handle : EGL_NO_CONTEXT) == EGL_TRUE;
  }
  bool Present() override { return eglSwapBuffers(display_, surface_) == EGL_TRUE; }

 private:
  struct Context final : platform::GlContext {
    Context(EGLDisplay d, EGLContext c) : display(d), handle(c) {}
    ~Context() override { eglDestroyContext(display, handle); }
    EGLDisplay display;
    EGLContext handle;
  };
  EGLDisplay display_;
  EGLConfig config_;
  EGLSurface surface_;
};

class Quiet final : public platform::ErrorBox {
 public:
  void ShowError(const std::string& text) override { std::fprintf(stderr, "bare_wayland: %s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_wayland SECONDS\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  platform::ReturnLargeBlocksWhenFreed();
  Client c;
  c.display = wl_display_connect(nullptr);
  if (!c.display) return 1;
  wl_registry* registry = wl_display_get_registry(c.display);
  static const wl_registry_listener kRegistry{Global, [](void*, wl_registry*, uint32_t) {}};
  wl_registry_add_listener(registry, &kRegistry, &c);
  wl_display_roundtrip(c.display);
  if (!c.compositor || !c.wm_base) return 1;

  // The main view's surface at 96 dpi: the window's designed inner size and the margin.
  const int w = TwipsToPixels(design::kWindowInnerW, 15.0f) + kMainViewMargin;
  const int h = TwipsToPixels(design::kWindowInnerH, 15.0f) + kMainViewMargin;
  wl_surface* surface = wl_compositor_create_surface(c.compositor);
  xdg_surface* xdg = xdg_wm_base_get_xdg_surface(c.wm_base, surface);
  static const xdg_surface_listener kConfigure{[](void* data, xdg_surface* s, uint32_t serial) {
    xdg_surface_ack_configure(s, serial);
    static_cast<Client*>(data)->configured = true;
  }};
  xdg_surface_add_listener(xdg, &kConfigure, &c);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
  xdg_toplevel_set_title(toplevel, "Tellumbra bare Wayland loop");
  wl_surface_commit(surface);
  while (!c.configured && wl_display_dispatch(c.display) >= 0) {
  }

  EGLDisplay egl = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(c.display));
  if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) return 1;
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                           EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 0, EGL_DEPTH_SIZE, 16, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(egl, wanted, &config, 1, &count) || count < 1) return 1;
  wl_egl_window* window = wl_egl_window_create(surface, w, h);
  const EGLSurface egl_surface =
      eglCreateWindowSurface(egl, config, reinterpret_cast<EGLNativeWindowType>(window), nullptr);
  EglWindowSurface views(egl, config, egl_surface);

  OGLModule gl;
  gl.MainDC = &views;
  gl.DetailDC = &views;
  Quiet messages;
  if (!InitOpenGL(gl, messages, platform::ExecutableDir() + "/..")) return 1;
  platform::MakeCurrent(gl.MainDC, gl.MainContext);
  eglSwapInterval(egl, 0);
  ApplyProjection(*MainViewProjection("60", "0", "0", static_cast<float>(w), static_cast<float>(h)));
  SceneState scene;
  FillMotionConstants(scene);
  scene.Selected = kObjectSun;
  auto last = std::chrono::steady_clock::now();
  const auto start = last;
  const auto end = start + std::chrono::duration<double>(seconds);
  long frames = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (wl_display_dispatch_pending(c.display) < 0) return 1;
    const auto now = std::chrono::steady_clock::now();
    UpdateMotion(scene, std::chrono::duration<double>(now - last).count());
    last = now;
    DrawMainViewFrame(gl, ViewOf(scene, 0));
    ++frames;
  }
  glFinish();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);  // its peak, in kB
  std::printf("%ld %.6f %ld\n", frames, took, usage.ru_maxrss);
  DeleteViewContexts(gl);
  eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(egl, egl_surface);
  wl_egl_window_destroy(window);
  eglTerminate(egl);
  wl_display_disconnect(c.display);
  return 0;
}
