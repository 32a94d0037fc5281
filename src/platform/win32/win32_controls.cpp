#include "platform/click.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_controls.h"

#include <utility>

namespace platform::win32 {

ControlRect RectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return ControlRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void MoveTo(HWND hwnd, const ControlRect& r) {
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A tooltip on a control, shown by comctl32 when the pointer rests on it. The tooltip window
// has no owner: an owned one, which comctl32 makes topmost, keeps its owner from being made
// topmost (seen under Wine). Whoever keeps the control destroys it.
HWND AddTooltip(HWND control, const std::string& text) {
  if (text.empty()) return nullptr;
  static bool initialised = false;
  if (!initialised) {
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    initialised = true;
  }
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
  std::wstring wide = Widen(text);
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(control);
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = wide.data();
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  return tip;
}

// A tooltip window that goes with the control it belongs to.
struct Tooltip {
  HWND hwnd = nullptr;
  ~Tooltip() {
    if (hwnd) DestroyWindow(hwnd);
  }
};

// A standard control: its window, made in the parent, tells the parent about itself.
template <typename Interface>
class StandardControl : public Interface, public ChildControl, public Windowed, public Win32Placed {
 public:
  StandardControl() : Win32Placed(&hwnd_) {}
  ~StandardControl() override {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  HWND Window() const { return hwnd_; }
  HWND WindowHandle() const override { return hwnd_; }

 protected:
  void Create(const wchar_t* cls, const std::wstring& text, DWORD style, const ControlRect& r, HWND parent) {
    hwnd_ = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, r.left, r.top,
                            r.width, r.height, parent, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<ChildControl*>(this)));
  }
  HWND hwnd_ = nullptr;
};

// A frame: a plain rectangle of one colour that holds other controls.
class Win32Frame final : public OwnWindow, public Win32ControlParent<Frame>, public Win32Placed {
 public:
  Win32Frame(const ControlRect& r, Rgb background, HWND parent)
      : Win32ControlParent<Frame>(hwnd_), Win32Placed(&hwnd_), brush_(CreateSolidBrush(ColourRef(background))) {
    Create(L"TellumbraFrame", 0, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, L"", r.left, r.top,
           r.width, r.height, parent);
  }
  ~Win32Frame() override {
    DestroyChildren();
    DeleteObject(brush_);
  }

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_ERASEBKGND) {
      RECT r{};
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, brush_);
      return 1;
    }
    return OwnWindow::Handle(msg, wp, lp);
  }

 private:
  HBRUSH brush_;
};

// A STATIC label: centred and wrapping, in its font and colour on the parent's black.
class Win32Label final : public StandardControl<Label> {
 public:
  Win32Label(const ControlRect& r, const std::string& caption, const TextStyle& style, HWND parent)
      : colour_(ColourRef(style.colour)), brush_(CreateSolidBrush(RGB(0, 0, 0))) {
    caption_ = caption;
    // SS_NOTIFY: a static control otherwise takes no mouse messages, and its tooltip none.
    Create(L"STATIC", Widen(caption), SS_CENTER | SS_NOTIFY, r, parent);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(style.face, style.pixels)), FALSE);
  }
  ~Win32Label() override { DeleteObject(brush_); }
  void SetTextStyle(const TextStyle& style) override {
    colour_ = ColourRef(style.colour);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(style.face, style.pixels)), TRUE);
  }
  void SetCaption(const std::string& caption) override {
    caption_ = caption;  // the window keeps its own copy too
    SetWindowTextW(hwnd_, Widen(caption).c_str());
  }
  std::string Caption() const override { return caption_; }
  HBRUSH Colours(HDC dc) override {
    SetTextColor(dc, colour_);
    SetBkColor(dc, RGB(0, 0, 0));
    return brush_;
  }
  Tooltip tooltip;

 private:
  std::string caption_;
  COLORREF colour_;
  HBRUSH brush_;
};

// BS_AUTOCHECKBOX turns its check over before it tells the parent, once per click. Without a
// manifest that asks for comctl32's version 6 the control is not themed, and so it is drawn in
// the colours given here.
class Win32CheckBox final : public StandardControl<CheckBox> {
 public:
  Win32CheckBox(const ControlRect& r, const std::string& caption, const TextStyle& style, Rgb background,
                HWND parent)
      : colour_(ColourRef(style.colour)), background_(ColourRef(background)),
        brush_(CreateSolidBrush(ColourRef(background))) {
    Create(L"BUTTON", Widen(caption), BS_AUTOCHECKBOX | WS_TABSTOP, r, parent);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(style.face, style.pixels)), FALSE);
  }
  ~Win32CheckBox() override { DeleteObject(brush_); }
  void SetTextStyle(const TextStyle& style) override {
    colour_ = ColourRef(style.colour);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(style.face, style.pixels)), TRUE);
  }
  int Value() const override { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; }
  void SetValue(int v) override { SendMessageW(hwnd_, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0); }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void Command(WORD code) override {
    if (code == BN_CLICKED && click_) click_();
  }
  HBRUSH Colours(HDC dc) override {
    SetTextColor(dc, colour_);
    SetBkColor(dc, background_);
    return brush_;
  }

 private:
  COLORREF colour_, background_;
  HBRUSH brush_;
  std::function<void()> click_;
};

// Lies wholly under another control and is never seen: owner-drawn with nothing, so that
// neither its focus nor a key press can show through the control above it.
class Win32PushButton final : public StandardControl<PushButton> {
 public:
  Win32PushButton(const ControlRect& r, const std::string& caption, HWND parent) {
    Create(L"BUTTON", Widen(caption), BS_OWNERDRAW | WS_TABSTOP, r, parent);
  }
  void Draw(const DRAWITEMSTRUCT&) override {}
};

// A bitmap in an optional one-pixel border; a left press and release both over it is a click.
class Win32PicturePane final : public OwnWindow, public PicturePane, public Win32Placed {
 public:
  // Its window text is its tooltip, which names it to assistive technology; nothing draws it.
  Win32PicturePane(int left, int top, const PixelImage& picture, int border, const std::string& tip,
                   HWND parent)
      : Win32Placed(&hwnd_), border_(border) {
    Keep(picture);
    Create(L"TellumbraPicture", 0, 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Widen(tip), left, top,
           picture.width + 2 * border, picture.height + 2 * border, parent);
  }
  void OnClick(std::function<void()> click) override { click_ = std::move(click); }
  void SetPicture(const PixelImage& picture) override {
    Keep(picture);
    SetWindowPos(hwnd_, nullptr, 0, 0, picture.width + 2 * border_, picture.height + 2 * border_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  Tooltip tooltip;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        RECT r{};
        GetClientRect(hwnd_, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (border_) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture_.width;
        info.bmiHeader.biHeight = picture_.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, border_, border_, static_cast<DWORD>(picture_.width),
                          static_cast<DWORD>(picture_.height), 0, 0, 0, static_cast<UINT>(picture_.height),
                          bits_.data(), &info, DIB_RGB_COLORS);
        EndPaint(hwnd_, &ps);
        return 0;
      }
      case WM_LBUTTONDOWN:
        click_gesture_.Press(MouseButton::kLeft, true);
        SetCapture(hwnd_);
        return 0;
      case WM_LBUTTONUP: {
        RECT r{};
        GetClientRect(hwnd_, &r);
        const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        const bool click = click_gesture_.Release(MouseButton::kLeft, PtInRect(&r, at) != FALSE);
        ReleaseCapture();
        if (click && click_) click_();
        return 0;
      }
      case WM_CAPTURECHANGED:
        click_gesture_.Cancel();
        return 0;
      case WM_GETOBJECT:
        // A pane with a click is a push button to assistive technology; any other, a picture.
        if (click_) {
          if (const LRESULT object = PushButtonObject(hwnd_, wp, lp, kPress)) return object;
        }
        return OwnWindow::Handle(msg, wp, lp);
      case kPress:
        if (click_) click_();
        return 0;
      default:
        return OwnWindow::Handle(msg, wp, lp);
    }
  }

 private:
  // The bitmap as a bottom-up BGR device-independent bitmap, rows padded to four bytes.
  void Keep(const PixelImage& picture) {
    picture_ = picture;
    const int row = (picture.width * 3 + 3) & ~3;
    bits_.assign(static_cast<size_t>(row) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
      CopyRowSwappingRedAndBlue(picture.At(0, y), picture.channels,
                                &bits_[static_cast<size_t>(picture.height - 1 - y) * row], 3, picture.width);
    }
  }

  // The press that assistive technology asks for, posted to the pane.
  static constexpr UINT kPress = WM_APP + 1;

  PixelImage picture_;
  int border_;
  std::vector<uint8_t> bits_;
  ClickGesture click_gesture_;
  std::function<void()> click_;
};

}  // namespace

// ---- making them -------------------------------------------------------------------------------

Win32ChildMaker::~Win32ChildMaker() { Clear(); }

void Win32ChildMaker::Clear() {
  while (!children_.empty()) children_.pop_back();
}

template <typename T>
T* Win32ChildMaker::Keep(std::unique_ptr<T> made) {
  T* raw = made.get();
  // Windows puts a new child under its older siblings; here a later control lies over the
  // earlier ones, as designed (the covered button under the full-screen picture, the check box
  // over the banner).
  if (auto* windowed = dynamic_cast<Windowed*>(raw)) {
    SetWindowPos(windowed->WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  children_.push_back(std::move(made));
  return raw;
}

Frame* Win32ChildMaker::AddFrame(const ControlRect& rect, Rgb background) {
  return Keep(std::make_unique<Win32Frame>(rect, background, parent_));
}

Label* Win32ChildMaker::AddLabel(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                            const std::string& tooltip) {
  auto label = std::make_unique<Win32Label>(rect, caption, style, parent_);
  label->tooltip.hwnd = AddTooltip(label->Window(), tooltip);
  return Keep(std::move(label));
}

CheckBox* Win32ChildMaker::AddCheckBox(const ControlRect& rect, const std::string& caption, const TextStyle& style,
                                  Rgb background) {
  return Keep(std::make_unique<Win32CheckBox>(rect, caption, style, background, parent_));
}

PushButton* Win32ChildMaker::AddPushButton(const ControlRect& rect, const std::string& caption) {
  return Keep(std::make_unique<Win32PushButton>(rect, caption, parent_));
}

PicturePane* Win32ChildMaker::AddPicturePane(int left, int top, const PixelImage& picture, int border,
                                        const std::string& tooltip) {
  auto pane = std::make_unique<Win32PicturePane>(left, top, picture, border, tooltip, parent_);
  pane->tooltip.hwnd = AddTooltip(pane->Hwnd(), tooltip);
  return Keep(std::move(pane));
}

GlPane* Win32ChildMaker::AddGlPane(const ControlRect& rect, Rgb) { return Keep(MakeGlPane(rect, parent_)); }

}  // namespace platform::win32
