#include "platform/x11/x11_error_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/x11/x11_top_level_window.h"

// FLTK makes a modal window transient for whichever window it made last, and shows nothing
// of a modal window whose parent is not on screen; this turns that off.
extern int fl_disable_transient_for;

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

// Marks the unmapped dialog as a modal dialog of its owner before any window manager looks
// at it.
void MarkAsDialog(Window dialog, Window owner, bool above) {
  auto atom = [](const char* name) { return XInternAtom(fl_display, name, False); };
  if (owner) XSetTransientForHint(fl_display, dialog, owner);
  const Atom type = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(fl_display, dialog, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  std::vector<Atom> states{atom("_NET_WM_STATE_MODAL")};
  if (above) states.push_back(atom("_NET_WM_STATE_ABOVE"));
  XChangeProperty(fl_display, dialog, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

}  // namespace

void X11ErrorBox::SetOwner(TopLevelWindow* owner) {
  owner_ = dynamic_cast<X11TopLevelWindow*>(owner);
}

std::string LiteralLabel(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

void X11ErrorBox::ShowError(const std::string& text) {
  EchoToStderr(text);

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

  // A window that is still being set up gets its X window now, so that the box can be its
  // dialog; one that has been closed has none, and the box stands alone.
  Window owner_xid = 0;
  if (owner_) {
    owner_->Realise();
    if (owner_->Realised()) owner_xid = fl_xid(owner_);
  }
  // The server is held while the box is made and marked, so that the window manager sees it
  // as a dialog from the first moment.
  XGrabServer(fl_display);
  const int transient_before = fl_disable_transient_for;
  fl_disable_transient_for = 1;
  dialog.show();
  fl_disable_transient_for = transient_before;
  MarkAsDialog(fl_xid(&dialog), owner_xid, owner_ && owner_->AskedTopmost());
  XUngrabServer(fl_display);
  XFlush(fl_display);
  ok->take_focus();
  while (dialog.shown()) Fl::wait();
}

}  // namespace platform::x11
