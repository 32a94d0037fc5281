/* Preloaded into the program by the benchmark: counts presented frames without touching the
 * program. Every glXSwapBuffers (X11) and eglSwapBuffers (Wayland) bumps a counter in a small shared file named by
 * TELLUMBRA_BENCH_SWAPS (the benchmark's own variable, read by this library alone), with the
 * CLOCK_MONOTONIC times of the first and the latest swap. */

#define _GNU_SOURCE
#include <EGL/egl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct SwapRecord {
  uint64_t swaps;
  uint64_t first_ns;
  uint64_t last_ns;
};

static struct SwapRecord* record;
static void (*real_swap)(Display*, GLXDrawable);
static EGLBoolean (*real_egl_swap)(EGLDisplay, EGLSurface);

static uint64_t NowNs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

__attribute__((constructor)) static void OpenRecord(void) {
  const char* path = getenv("TELLUMBRA_BENCH_SWAPS");
  if (!path) return;
  int fd = open(path, O_RDWR);
  if (fd < 0) return;
  void* p = mmap(NULL, sizeof *record, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p != MAP_FAILED) record = p;
}

static void Count(void) {
  if (!record) return;
  const uint64_t now = NowNs();
  if (record->swaps == 0) record->first_ns = now;
  record->last_ns = now;
  __atomic_store_n(&record->swaps, record->swaps + 1, __ATOMIC_RELEASE);
}

void glXSwapBuffers(Display* dpy, GLXDrawable drawable) {
  if (!real_swap) {
    /* dlsym hands back an object pointer; POSIX guarantees it converts to a function. */
    void* sym = dlsym(RTLD_NEXT, "glXSwapBuffers");
    memcpy(&real_swap, &sym, sizeof real_swap);
  }
  real_swap(dpy, drawable);
  Count();
}

EGLBoolean eglSwapBuffers(EGLDisplay dpy, EGLSurface surface) {
  if (!real_egl_swap) {
    void* sym = dlsym(RTLD_NEXT, "eglSwapBuffers");
    memcpy(&real_egl_swap, &sym, sizeof real_egl_swap);
  }
  const EGLBoolean done = real_egl_swap(dpy, surface);
  Count();
  return done;
}
