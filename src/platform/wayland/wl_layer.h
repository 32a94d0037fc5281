#pragma once

// A layer is one wl_surface of a window: the window's own, a GL pane's, or that of a frame over
// a GL pane, with a wl_subsurface for all but the window's. A layer shows only the part of it
// that lies inside the window's client area (cut with wp_viewporter): Wayland clips no
// subsurface to its parent, and the main view and the strips reach past the window's edges.
// Layers the program draws are drawn with cairo into shared-memory buffers of their own.

#include <cairo.h>
#include <wayland-client.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessible_tree.h"
#include "platform/controls.h"
#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_geometry.h"

namespace platform::wayland {

class Layer;
class WlChildMaker;
class WlControl;

// What every layer of one window shares: the client area, the scale it is drawn at, the
// layers in making order (a parent before its children), and whether their places must be
// worked out again.
struct WindowScene {
  Area client;
  double scale = 1.0;
  bool moved = true;
  std::vector<Layer*> layers;
  // The window's own children, for finding what the pointer is over and the focus order.
  const WlChildMaker* root = nullptr;
  // The control with the keyboard focus; null for none.
  WlControl* focused = nullptr;
  // The window's controls as assistive technology reads them.
  AccessibleTree* accessible = nullptr;
  // The tooltip of the control under the pointer (none: empty), where the pointer came to
  // rest in the client area, and since when.
  struct Hover {
    std::string tip;
    double x = 0, y = 0;
    std::chrono::steady_clock::time_point since;
  } hover;
};

// Holds a window's scene, as a base that comes before the layers that use it.
struct SceneHolder {
  WindowScene scene_storage_;
};

class Layer : public InputTarget {
 public:
  // parent null: the window's own surface.
  Layer(Connection& connection, WindowScene& scene, Layer* parent);
  ~Layer() override;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  wl_surface* Surface() const { return surface_; }
  // The layer's rectangle in the window's client coordinates, and the part that shows.
  virtual Area Place() const = 0;
  Area Shown() const { return ShownPart(Place(), parent_ ? parent_->Shown() : scene_.client); }
  // Puts the subsurface where the layer shows, cut to what shows, at the scene's scale.
  void UpdatePlacement();
  // Puts the subsurface above every sibling made before now (libdecor's frame and shadow among
  // them), keeping it in place at the next placement.
  void Restack();
  double Scale() const override { return scene_.scale; }
  void MarkDirty() { dirty_ = true; }
  // Draws the layer again into a free buffer and commits it, if it is drawn by the program
  // and something in it changed.
  void PaintIfDirty();
  // The pointer over the layer, at a point relative to it: the tooltip to show is that of the
  // control under it.
  void PointerMotion(double x, double y) override;
  void PointerLeave() override { scene_.hover = {}; }

 protected:
  // Whether the program draws the layer (else its contents come from OpenGL), and what it
  // draws, with the origin at the layer's top-left corner.
  virtual bool Drawn() const { return true; }
  virtual void DrawContents(cairo_t*) {}
  // A layer of one colour needs no picture of its size: one pixel of it, which the viewport
  // stretches. Nothing when it has to be drawn whole.
  virtual std::optional<Rgb> OneColour() const { return std::nullopt; }

  // The viewport's part of the buffer and the logical size it shows at, or the whole buffer:
  // the surface's own state, which its next commit applies.
  void SetViewport();
  void ShowWholeBuffer();

  Connection& connection_;
  WindowScene& scene_;
  Layer* parent_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  bool dirty_ = true;

 private:
  struct Buffer;
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace platform::wayland
