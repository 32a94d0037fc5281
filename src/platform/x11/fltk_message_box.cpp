#include "platform/x11/fltk_message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

namespace platform::x11 {

namespace {

// A red disc with a white cross: the usual error sign.
class ErrorIcon final : public Fl_Widget {
 public:
  ErrorIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

  void draw() override {
    fl_color(fl_rgb_color(200, 30, 30));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
    const int inset = w() / 3;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    fl_line_style(0);
  }
};

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kButtonW = 80;
constexpr int kButtonH = 25;

}  // namespace

std::string LiteralLabel(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

void FltkMessageBox::ShowError(const std::string& text) {
  std::fprintf(stderr, "tellumbra: %s\n", text.c_str());
  std::fflush(stderr);

  // Long texts such as file paths have no blanks to wrap at, so the box grows to fit them,
  // up to most of the screen's width. The label is measured as FLTK draws it, symbols and
  // all, so that the text, its "@" doubled, comes out whole.
  const std::string label = LiteralLabel(text);
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int text_w = 0;
  int text_h = 0;
  fl_measure(label.c_str(), text_w, text_h, 1);
  const int max_text_w = std::max(200, Fl::w() * 4 / 5 - kIconSize - 3 * kMargin);
  if (text_w > max_text_w) {
    text_w = max_text_w;
    text_h = 0;
    fl_measure(label.c_str(), text_w, text_h, 1);
  }
  text_w = std::max(text_w, 160);
  text_h = std::max(text_h, kIconSize);

  const int w = kMargin + kIconSize + kMargin + text_w + kMargin;
  const int h = kMargin + text_h + kMargin + kButtonH + kMargin;
  Fl_Window dialog(w, h, caption_.c_str());
  new ErrorIcon(kMargin, kMargin, kIconSize);
  auto* message = new Fl_Box(2 * kMargin + kIconSize, kMargin, text_w, text_h);
  message->copy_label(label.c_str());
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* ok = new Fl_Return_Button((w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW,
                                  kButtonH, "OK");
  ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
  dialog.end();
  dialog.set_modal();

  int cx = Fl::w() / 2;
  int cy = Fl::h() / 2;
  if (owner_ && owner_->shown() && owner_->visible()) {
    cx = owner_->x() + owner_->w() / 2;
    cy = owner_->y() + owner_->h() / 2;
  }
  dialog.position(cx - w / 2, cy - h / 2);
  dialog.show();
  ok->take_focus();
  while (dialog.shown()) Fl::wait();
}

}  // namespace platform::x11
