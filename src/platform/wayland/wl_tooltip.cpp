#include "platform/wayland/wl_tooltip.h"

#include <cmath>

#include "platform/wayland/wl_text.h"

namespace platform::wayland {

namespace {

constexpr int kTipPixels = 12;

PangoLayout* TipLayout(cairo_t* cr, const std::string& text, double scale) {
  return LayoutOf(cr, text, FontFace::kArial, kTipPixels * scale);
}

}  // namespace

TipPopup::TipPopup(Connection& connection, libdecor_frame* parent, const std::string& text, double scale, int x,
                   int y)
    : Layer(connection, scene_storage_, nullptr), text_(text) {
  scene_.scale = scale;
  // Sized to the text, in the window's pixels.
  const auto [w, h] = MeasuredSize([&](cairo_t* cr) { return TipLayout(cr, text_, scale); });
  scene_.client = Area{0, 0, w + Pad() * 2, h + Pad() * 2};
  xdg_surface_ = xdg_wm_base_get_xdg_surface(connection.WmBase(), surface_);
  static const xdg_surface_listener kSurface{[](void* data, xdg_surface* s, uint32_t serial) {
    xdg_surface_ack_configure(s, serial);
    auto* self = static_cast<TipPopup*>(data);
    self->MarkDirty();
    self->UpdatePlacement();
    self->PaintIfDirty();
  }};
  xdg_surface_add_listener(xdg_surface_, &kSurface, this);
  xdg_positioner* where = xdg_wm_base_create_positioner(connection.WmBase());
  xdg_positioner_set_size(where, LogicalOf(scene_.client.w, scale), LogicalOf(scene_.client.h, scale));
  xdg_positioner_set_anchor_rect(where, x, y, 1, 1);
  xdg_positioner_set_anchor(where, XDG_POSITIONER_ANCHOR_BOTTOM_RIGHT);
  xdg_positioner_set_gravity(where, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  xdg_positioner_set_offset(where, 0, 18);  // below the pointer's arrow
  xdg_positioner_set_constraint_adjustment(
      where, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
  popup_ = xdg_surface_get_popup(xdg_surface_, libdecor_frame_get_xdg_surface(parent), where);
  xdg_positioner_destroy(where);
  static const xdg_popup_listener kPopup{[](void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t) {},
                                         [](void* data, xdg_popup*) { static_cast<TipPopup*>(data)->dismissed_ = true; },
                                         [](void*, xdg_popup*, uint32_t) {}};
  xdg_popup_add_listener(popup_, &kPopup, this);
  wl_surface_commit(surface_);  // the first configure follows; drawn then
}

TipPopup::~TipPopup() {
  if (popup_) xdg_popup_destroy(popup_);
  if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
}

int TipPopup::Pad() const { return static_cast<int>(std::lround(3 * scene_.scale)); }

void TipPopup::DrawContents(cairo_t* cr) {
  cairo_set_source_rgb(cr, 1.0, 1.0, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, scene_.client.w - 1, scene_.client.h - 1);
  cairo_stroke(cr);
  PangoLayout* layout = TipLayout(cr, text_, scene_.scale);
  cairo_move_to(cr, Pad(), Pad());
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace platform::wayland
