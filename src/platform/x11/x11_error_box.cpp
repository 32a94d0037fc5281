#include "platform/x11/x11_error_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/error_box_layout.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_top_level_window.h"

// FLTK makes a modal window transient for whichever window it made last, and shows nothing
// of a modal window whose parent is not on screen; this turns that off.
extern int fl_disable_transient_for;

namespace platform::x11 {

namespace {

class ErrorIcon final : public Fl_Widget {
 public:
  explicit ErrorIcon(const ControlRect& r) : Fl_Widget(r.left, r.top, r.width, r.height) {}

  void draw() override {
    fl_color(fl_rgb_color(ErrorSign::kDisc[0], ErrorSign::kDisc[1], ErrorSign::kDisc[2]));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, static_cast<int>(std::lround(ErrorSign::LineWidth(w()))));
    const int arm = static_cast<int>(std::lround(ErrorSign::CrossHalf(w())));
    const int cx = x() + w() / 2, cy = y() + h() / 2;
    fl_line(cx - arm, cy - arm, cx + arm, cy + arm);
    fl_line(cx + arm, cy - arm, cx - arm, cy + arm);
    fl_line_style(0);
  }
};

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

  // At the desktop's logical resolution, as the window is. Long texts such as file paths have
  // no blanks to wrap at: FLTK measures them wider than the wrap width, and the box grows to
  // fit them. The label is measured as FLTK draws it, symbols and all, so that the text, its
  // "@" doubled, comes out whole.
  const std::string label = LiteralLabel(text);
  const double scale = XftDpi(fl_display).value_or(96.0) / 96.0;
  const ErrorBoxLayout l = LayOutErrorBox(scale, [&label](int wrap, int pixels, int& w, int& h) {
    fl_font(FL_HELVETICA, pixels);
    w = wrap;
    h = 0;
    fl_measure(label.c_str(), w, h, 1);
  });
  const int w = l.width, h = l.height;
  Fl_Window dialog(w, h, caption_.c_str());
  new ErrorIcon(l.sign);
  auto* message = new Fl_Box(l.text.left, l.text.top, l.text.width, l.text.height);
  message->copy_label(label.c_str());
  message->labelfont(FL_HELVETICA);
  message->labelsize(l.text_pixels);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* ok = new Fl_Return_Button(l.button.left, l.button.top, l.button.width, l.button.height, "OK");
  ok->labelsize(l.text_pixels);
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
