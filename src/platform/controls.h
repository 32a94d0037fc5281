#pragma once

// The host toolkit's controls, in this program's terms: each is made inside a parent (the
// top-level window, a GL pane or a frame), which owns it for the rest of its life; each has a
// rectangle in pixels relative to its parent. Later children lie over earlier ones, and come
// later in the keyboard's focus order. The interfaces share their bases virtually, so that a
// backend can build each control from a common part and the interface.

#include <cstdint>
#include <functional>
#include <string>

#include "image/pixel_image.h"
#include "platform/gl_surface.h"

namespace platform {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The faces the program uses: "Arial", which the desktop may resolve to a face with the same
// metrics (Liberation Sans), in its regular and bold styles.
enum class FontFace { kArial, kArialBold };

// How a caption is drawn: the face, its size in pixels, and the colour of the text.
struct TextStyle {
  FontFace face = FontFace::kArial;
  int pixels = 11;
  Rgb colour{255, 255, 255};
};

// A rectangle in pixels, by its top-left corner and its size: a control's, relative to its
// parent's client area; a client area's, on the screen.
struct ControlRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ControlRect& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

class Control {
 public:
  virtual ~Control() = default;
  virtual ControlRect Rect() const = 0;
  virtual void Move(const ControlRect& rect) = 0;
  int Left() const { return Rect().left; }
  int Top() const { return Rect().top; }
  int Width() const { return Rect().width; }
  int Height() const { return Rect().height; }
  // Takes the keyboard focus.
  virtual void SetFocus() = 0;
};

// A centred, wrapping caption.
class Label : public virtual Control {
 public:
  // The text is copied: the caller's string may go at once.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() const = 0;
  // Another face, size or colour for the caption, as at another resolution.
  virtual void SetTextStyle(const TextStyle& style) = 0;
};

// A check box with a caption. Its click handler runs once per click, after the value has
// changed.
class CheckBox : public virtual Control {
 public:
  virtual int Value() const = 0;  // 0 or 1
  virtual void SetValue(int value) = 0;
  virtual void OnClick(std::function<void()> click) = 0;
  virtual void SetTextStyle(const TextStyle& style) = 0;
};

// A push button that lies wholly under another control: it takes the focus and keys, and is
// never seen.
class PushButton : public virtual Control {};

// A bitmap, optionally inside a one-pixel border. A left press and release both inside it are
// one click; a release outside it, or another button, is none. To assistive technology a pane
// that is given a click is a push button named by its tooltip; any other is a picture.
class PicturePane : public virtual Control {
 public:
  virtual void OnClick(std::function<void()> click) = 0;
  // Shows another picture (copied), in the same border, and takes its size; the pane's
  // top-left corner stays.
  virtual void SetPicture(const PixelImage& picture) = 0;
};

class Frame;
class GlPane;

// What a control can be made in.
class ControlParent {
 public:
  virtual ~ControlParent() = default;

  // A plain rectangle of one colour that holds other controls.
  virtual Frame* AddFrame(const ControlRect& rect, Rgb background) = 0;
  virtual Label* AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                          const std::string& tooltip) = 0;
  // Drawn with the style's colour on the background colour.
  virtual CheckBox* AddCheckBox(const ControlRect& rect, const std::string& caption,
                                const TextStyle& style, Rgb background) = 0;
  virtual PushButton* AddPushButton(const ControlRect& rect, const std::string& caption) = 0;
  // Sized to the picture and the border; the pixels are copied.
  virtual PicturePane* AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                      const std::string& tooltip) = 0;
  // A pane OpenGL draws into, with a surface of its own.
  virtual GlPane* AddGlPane(const ControlRect& rect, Rgb background) = 0;
};

class Frame : public virtual Control, public virtual ControlParent {};

// A child pane that OpenGL draws into. The controls that lie over it are its children.
class GlPane : public virtual Control, public virtual ControlParent {
 public:
  // The surface the pane's view draws on.
  virtual GlSurface& Surface() = 0;
  // Runs whenever the window system asks the pane to repaint.
  virtual void OnPaint(std::function<void()> paint) = 0;
  // Whether any of the pane can be seen: false while its window is minimised or not yet
  // shown, and while other windows cover all of it.
  virtual bool Seen() = 0;
  // What the pane shows, in words, for assistive technology: a short name and a sentence.
  virtual void Describe(const std::string& name, const std::string& description) = 0;
};

}  // namespace platform
