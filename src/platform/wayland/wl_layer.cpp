#include "platform/wayland/wl_layer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/wayland/wl_controls.h"

namespace platform::wayland {

// A shared-memory buffer of the layer's, free again once the compositor releases it.
struct Layer::Buffer {
  wl_buffer* buffer = nullptr;
  void* data = nullptr;
  size_t size = 0;
  int w = 0, h = 0;
  bool busy = false;

  static void Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }

  Buffer(wl_shm* shm, int width, int height) : w(width), h(height) {
    const int stride = w * 4;
    size = static_cast<size_t>(stride) * h;
    const int fd = memfd_create("tellumbra", MFD_CLOEXEC);
    if (fd < 0) return;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0) {
      data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (data == MAP_FAILED) data = nullptr;
    }
    if (data) {
      wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
      buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_XRGB8888);
      wl_shm_pool_destroy(pool);
      static const wl_buffer_listener kListener{Released};
      wl_buffer_add_listener(buffer, &kListener, this);
    }
    close(fd);
  }
  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (data) munmap(data, size);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
};

Layer::Layer(Connection& connection, WindowScene& scene, Layer* parent)
    : connection_(connection), scene_(scene), parent_(parent) {
  surface_ = wl_compositor_create_surface(connection.Compositor());
  connection.Own(surface_, this);
  if (parent) {
    subsurface_ = wl_subcompositor_get_subsurface(connection.Subcompositor(), surface_, parent->Surface());
    // Each layer commits on its own: the views at their frame rate, the strips when they
    // change.
    wl_subsurface_set_desync(subsurface_);
  }
  if (connection.Viewporter()) viewport_ = wp_viewporter_get_viewport(connection.Viewporter(), surface_);
  scene_.layers.push_back(this);
  scene_.moved = true;
}

Layer::~Layer() {
  scene_.layers.erase(std::remove(scene_.layers.begin(), scene_.layers.end(), this), scene_.layers.end());
  scene_.moved = true;
  connection_.Disown(surface_);
  if (viewport_) wp_viewport_destroy(viewport_);
  if (subsurface_) wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
}

void Layer::UpdatePlacement() {
  const Area shown = Shown();
  const double scale = scene_.scale;
  if (subsurface_) {
    const Area parent = parent_->Shown();
    wl_subsurface_set_position(subsurface_, static_cast<int>(std::lround((shown.x - parent.x) / scale)),
                               static_cast<int>(std::lround((shown.y - parent.y) / scale)));
  }
  SetViewport();
  // Every layer is opaque (its buffers have no alpha, the views' no alpha bits): the compositor
  // need not blend what lies under it.
  if (!shown.Empty()) {
    wl_region* opaque = wl_compositor_create_region(connection_.Compositor());
    wl_region_add(opaque, 0, 0, LogicalOf(shown.w, scale), LogicalOf(shown.h, scale));
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
  }
  dirty_ = true;
}

void Layer::SetViewport() {
  const Area shown = Shown();
  if (!viewport_ || shown.Empty()) return;
  if (Drawn()) {
    ShowWholeBuffer();
  } else {
    // A view's buffer holds the whole pane: only the part inside the window shows.
    const Area place = Place();
    wp_viewport_set_source(viewport_, wl_fixed_from_int(shown.x - place.x), wl_fixed_from_int(shown.y - place.y),
                           wl_fixed_from_int(shown.w), wl_fixed_from_int(shown.h));
  }
  wp_viewport_set_destination(viewport_, LogicalOf(shown.w, scene_.scale), LogicalOf(shown.h, scene_.scale));
}

void Layer::ShowWholeBuffer() {
  if (!viewport_) return;
  wp_viewport_set_source(viewport_, wl_fixed_from_int(-1), wl_fixed_from_int(-1), wl_fixed_from_int(-1),
                         wl_fixed_from_int(-1));
}

void Layer::Restack() {
  if (!subsurface_) return;
  // A new subsurface goes to the top of its siblings, above those made before it.
  wl_subsurface_destroy(subsurface_);
  subsurface_ = wl_subcompositor_get_subsurface(connection_.Subcompositor(), surface_, parent_->Surface());
  wl_subsurface_set_desync(subsurface_);
  scene_.moved = true;
}

void Layer::PaintIfDirty() {
  if (!dirty_ || !Drawn()) return;
  const Area shown = Shown();
  const std::optional<Rgb> plain = viewport_ ? OneColour() : std::nullopt;
  const int w = plain ? 1 : std::max(1, shown.w), h = plain ? 1 : std::max(1, shown.h);
  Buffer* free = nullptr;
  for (auto& b : buffers_) {
    if (!b->busy && b->w == w && b->h == h) free = b.get();
  }
  if (!free) {
    // Buffers of another size go once the compositor is done with them.
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [&](const auto& b) { return !b->busy && (b->w != w || b->h != h); }),
                   buffers_.end());
    if (buffers_.size() >= 3) return;  // all busy: drawn once one comes back
    buffers_.push_back(std::make_unique<Buffer>(connection_.Shm(), w, h));
    free = buffers_.back().get();
    if (!free->buffer) {
      buffers_.pop_back();
      return;
    }
  }
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(free->data),
                                                                CAIRO_FORMAT_RGB24, w, h, w * 4);
  cairo_t* cr = cairo_create(target);
  if (plain) {
    cairo_set_source_rgb(cr, plain->r / 255.0, plain->g / 255.0, plain->b / 255.0);
    cairo_paint(cr);
  } else {
    const Area place = Place();
    cairo_translate(cr, place.x - shown.x, place.y - shown.y);
    DrawContents(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  free->busy = true;
  wl_surface_attach(surface_, free->buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, w, h);
  wl_surface_commit(surface_);
  dirty_ = false;
}

void Layer::PointerMotion(double x, double y) {
  const Area shown = Shown();
  const double cx = x + shown.x, cy = y + shown.y;
  const WlControl* under = scene_.root ? scene_.root->ControlAt(cx, cy) : nullptr;
  const std::string tip = under ? under->Tip() : std::string();
  WindowScene::Hover& hover = scene_.hover;
  // The wait starts again whenever the pointer comes to another control or moves on this one.
  if (tip != hover.tip || std::abs(cx - hover.x) > 2 || std::abs(cy - hover.y) > 2) {
    hover.since = std::chrono::steady_clock::now();
    hover.x = cx;
    hover.y = cy;
  }
  hover.tip = tip;
}

}  // namespace platform::wayland
