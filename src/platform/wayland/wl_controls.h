#pragma once

// The controls on Wayland, drawn by the program itself with cairo and pango. A control lies in
// a layer: a wl_surface of its own (the window's, a GL pane's, or a frame's that lies over a GL
// pane) with a wl_subsurface for all but the window's. A layer shows only the part of it that
// lies inside the window's client area (cut with wp_viewporter): Wayland does not clip a
// subsurface to its parent, and the main view and the strips reach past the window's edges.

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/control_parent.h"
#include "platform/controls.h"
#include "platform/wayland/wl_connection.h"
#include "platform/wayland/wl_gl.h"

namespace platform::wayland {

class Layer;
class WlChildMaker;

// Text laid out by pango in a face at a size in pixels: the faces as fontconfig resolves
// "Arial". The caller unrefs it.
PangoLayout* LayoutOf(cairo_t* cr, const std::string& text, FontFace face, double pixels);
// The size in pixels of the layout that make gives.
std::pair<int, int> MeasuredSize(const std::function<PangoLayout*(cairo_t*)>& make);
// Draws text with pango.
void PaintText(cairo_t* cr, const std::string& text, FontFace face, int pixels, Rgb colour, double x,
              double baseline_y);
// Centred in the rectangle, wrapped at its width, as a label shows its caption.
void PaintCentredText(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r);
// Centred from top to bottom in the rectangle; from its left edge, on one line, unless centred.
void PaintTextIn(cairo_t* cr, const std::string& text, const TextStyle& style, const ControlRect& r, bool centred);
void SetColour(cairo_t* cr, Rgb c);

// A rectangle in the window's client coordinates.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
Area Intersect(const Area& a, const Area& b);

// What every layer of one window shares: the client area, the scale it is drawn at, the
// layers in making order (a parent before its children), and whether their places must be
// worked out again.
struct WindowScene {
  Area client;
  double scale = 1.0;
  bool moved = true;
  std::vector<Layer*> layers;
  // The window's own children, for finding what the pointer is over.
  WlChildMaker* root = nullptr;
  // The tooltip of the control under the pointer (none: empty), where the pointer came to
  // rest in the client area, and since when.
  struct Hover {
    std::string tip;
    double x = 0, y = 0;
    std::chrono::steady_clock::time_point since;
  } hover;
  // Where the pointer is now in the client area, and how many moves have come.
  struct Pointer {
    double x = 0, y = 0;
    unsigned long moves = 0;
  } pointer;
};

// One control: its rectangle relative to its parent, and how it draws and takes the pointer.
class WlControl : public virtual Control {
 public:
  explicit WlControl(WlChildMaker& parent, const ControlRect& rect) : parent_(parent), rect_(rect) {}
  ControlRect Rect() const override { return rect_; }
  void Move(const ControlRect& rect) override;
  void SetFocus() override {}

  // Its rectangle in the window's client coordinates.
  Area InWindow() const;
  // Draws itself (and the children in its layer) with the origin at its top-left corner.
  virtual void Draw(cairo_t*) {}
  // The pointer, at a point relative to the control; true when the control took it.
  virtual bool Button(double, double, int, bool) { return false; }
  // The layer of its own, for a frame over a GL pane and for a GL pane; else null.
  virtual Layer* OwnLayer() { return nullptr; }
  // Its tooltip; empty for none.
  virtual std::string Tip() const { return {}; }
  // The children it holds, for a frame or a GL pane; else null.
  virtual WlChildMaker* Inner() { return nullptr; }
  // Asks the layer it is drawn in to draw again.
  void Redraw();
  WlChildMaker& Parent() const { return parent_; }

 protected:
  WlChildMaker& parent_;
  ControlRect rect_;
};

// Holds a window's scene, as a base that comes before the layers that use it.
struct SceneHolder {
  WindowScene scene_storage_;
};

// A surface of the window: where it is, the part of it that shows, and its subsurface.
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
  Area Shown() const;
  // Puts the subsurface where the layer shows, cut to what shows, at the scene's scale.
  void UpdatePlacement();
  double Scale() const override { return scene_.scale; }
  void MarkDirty() { dirty_ = true; }
  // Draws the layer again into a free buffer and commits it, if it is drawn by the program
  // and something in it changed.
  void PaintIfDirty();
  Layer* ParentLayer() const { return parent_; }
  // The pointer over the layer, at a point relative to it: the tooltip to show is that of the
  // control under it.
  void PointerMotion(double x, double y) override;
  void PointerLeave() override { scene_.hover = {}; }

 protected:
  // What a drawn layer shows, with the origin at the layer's top-left corner; null for a
  // layer whose contents come from elsewhere (OpenGL).
  virtual bool Drawn() const { return true; }
  virtual void DrawContents(cairo_t*) {}

  Connection& connection_;
  WindowScene& scene_;
  Layer* parent_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  double scale_ = 1.0;
  bool dirty_ = true;

 private:
  struct Buffer;
  std::vector<std::unique_ptr<Buffer>> buffers_;
};

// Makes the controls of one parent, keeps them, and destroys them latest first.
class WlChildMaker : public virtual ControlParent {
 public:
  // layer: the layer the parent's children are drawn in, read when a child is made; owner:
  // the parent's own control, null for the window.
  WlChildMaker(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner);
  ~WlChildMaker() override;
  WlChildMaker(const WlChildMaker&) = delete;
  WlChildMaker& operator=(const WlChildMaker&) = delete;

  Frame* AddFrame(const ControlRect& rect, Rgb background) override;
  Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                  const std::string& tooltip) override;
  CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                        Rgb background) override;
  PushButton* AddPushButton(const ControlRect& rect, const std::string& caption) override;
  PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                              const std::string& tooltip) override;
  GlPane* AddGlPane(const ControlRect& rect, Rgb background) override;

  // The parent's client area's origin in the window's client coordinates.
  Area Origin() const;
  Layer* DrawnIn() const { return layer_; }
  WindowScene& Scene() const { return scene_; }
  // Draws the children that share the parent's layer, in order.
  void DrawChildren(cairo_t* cr) const;
  // The pointer over the parent's layer at a point relative to the parent: the latest child
  // under it that takes it.
  bool ChildButton(double x, double y, int button, bool pressed);
  // Every control, with children, in making order.
  void Each(const std::function<void(WlControl&)>& visit) const;
  // The topmost control, however deep, at a point of the window's client area; null for none.
  WlControl* ControlAt(double x, double y) const;
  // Destroys every child, latest first.
  void Clear();
  Connection& Wayland() const { return connection_; }

 private:
  template <typename T>
  T* Keep(std::unique_ptr<T> made);

  Connection& connection_;
  WindowScene& scene_;
  Layer*& layer_;
  WlControl* owner_;
  std::vector<std::unique_ptr<WlControl>> children_;
  WlControl* pressed_child_ = nullptr;  // took the last press, until its release
};

// The neutral parent Base whose children a WlChildMaker makes.
template <typename Base>
class WlControlParent : public MadeControlParent<Base, WlChildMaker> {
 protected:
  WlControlParent(Connection& connection, WindowScene& scene, Layer*& layer, WlControl* owner)
      : MadeControlParent<Base, WlChildMaker>(connection, scene, layer, owner) {}
  // The children go before the surface they lie on.
  void DestroyChildren() { this->Children().Clear(); }
};

// A picture drawn with cairo and pango, as the program's own pictures are.
class CairoCanvas final : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  void SetColour(Rgb colour) override { colour_ = colour; }
  void FillEllipse(int left, int top, int width, int height) override;
  void Text(const std::string& text, FontFace face, int pixels, int x, int baseline_y) override;

 private:
  cairo_t* cr_;
  Rgb colour_{255, 255, 255};
};

// A picture as a cairo image surface (the pixels copied).
cairo_surface_t* ImageOf(const PixelImage& picture);

}  // namespace platform::wayland
