#pragma once

// The page's side of the backend (web_page.js): elements by number, lengths in device pixels,
// colours as 0xRRGGBB, and one queue of events that the program's loop takes in turn.

#include <cstdint>

#include "platform/screen_metrics.h"
#include "platform/web/web_shared.h"

namespace platform::web {

inline int Packed(uint8_t r, uint8_t g, uint8_t b) { return (r << 16) | (g << 8) | b; }

}  // namespace platform::web

extern "C" {
double tellumbra_page_ratio(void);
double tellumbra_page_css_width(void);
// Returns once the page has an area to draw in (at once where it has).
void tellumbra_wait_for_area(void);
double tellumbra_page_css_height(void);
int tellumbra_page_width(void);
int tellumbra_page_height(void);
int tellumbra_page_visible(void);
int tellumbra_context_lost(void);
int tellumbra_next_event(int* out);
void tellumbra_wait(double ms);

int tellumbra_window_create(int width, int height, const char* title);
void tellumbra_window_show(int id);
void tellumbra_window_close(int id);
int tellumbra_window_metric(int id, int which);
void tellumbra_window_set_size(int id, int width, int height);
void tellumbra_window_fit(int id, double width, double height, double scale);
void tellumbra_window_set_place(int id, int left, int top);
void tellumbra_window_limits(int id, int min_w, int min_h, int max_w, int max_h);
void tellumbra_window_background(int id, int rgb);
void tellumbra_window_full_screen(int id, int on);

int tellumbra_control_create(int parent, int kind, int left, int top, int width, int height, int background,
                             const char* text, const char* tip);
void tellumbra_control_move(int id, int left, int top, int width, int height);
void tellumbra_control_focus(int id);
void tellumbra_control_destroy(int id);
void tellumbra_control_accessible(int id, const char* role, const char* name, const char* description);
void tellumbra_control_text(int id, const char* text, int face, int px, int rgb);
int tellumbra_check_get(int id);
void tellumbra_check_set(int id, int on);
void tellumbra_picture_set(int id, const uint8_t* rgb, int width, int height, int border);
void tellumbra_gl_size(int id, int width, int height);
int tellumbra_offscreen_create(int width, int height);
void tellumbra_offscreen_resize(int id, int width, int height);

int tellumbra_timer_create(int id, double ms);
void tellumbra_timer_destroy(int handle);

void tellumbra_message(const char* caption, const char* text);

void tellumbra_picture_begin(int width, int height);
void tellumbra_picture_colour(int rgb);
void tellumbra_picture_ellipse(int left, int top, int width, int height);
void tellumbra_picture_text(const char* text, int face, int px, int x, int baseline);
void tellumbra_picture_end(uint8_t* rgb);
}

namespace platform::web {
// The page's area, which stands for the screen: its one monitor.
inline MonitorRect PageArea() { return MonitorRect{0, 0, tellumbra_page_width(), tellumbra_page_height(), true}; }
}  // namespace platform::web
