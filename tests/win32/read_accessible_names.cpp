// Reads what assistive technology is told of the program's running window: for each child
// window, its class and the name, the role (MSAA's number) and the default action its
// accessible object gives (AccessibleObjectFromWindow, the call a screen reader makes), one
// "CLASS<TAB>NAME<TAB>ROLE<TAB>ACTION" line each, on stderr, which the tests' process harness
// keeps. With a name, it does the default action of the child so named instead, as a reader
// does when its user presses it.
//
//   read_accessible_names [NAME]   status 0 once the window was found (and the action done)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// IAccessible's own interface id. The one mingw's import library declares is oleacc.dll's
// exported variable, which it links as a function's address: read through it, it is garbage,
// and every object answers E_NOINTERFACE.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

std::string Utf8(const wchar_t* text, int n) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, n, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string Words(IAccessible* object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                  const VARIANT& self) {
  BSTR words = nullptr;
  std::string text;
  if (SUCCEEDED((object->*get)(self, &words)) && words) {
    text = Utf8(words, static_cast<int>(SysStringLen(words)));
    SysFreeString(words);
  }
  return text;
}

// The name of the child to press, or null to print them all; whether it was pressed.
struct Walk {
  const char* press = nullptr;
  bool pressed = false;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM data) {
  Walk& walk = *reinterpret_cast<Walk*>(data);
  wchar_t cls[128] = {};
  const int cls_n = GetClassNameW(child, cls, 128);
  std::string name, action;
  long role = 0;
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                           reinterpret_cast<void**>(&object))) &&
      object) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    name = Words(object, &IAccessible::get_accName, self);
    action = Words(object, &IAccessible::get_accDefaultAction, self);
    VARIANT r;
    VariantInit(&r);
    if (SUCCEEDED(object->get_accRole(self, &r)) && r.vt == VT_I4) role = r.lVal;
    if (walk.press && name == walk.press && SUCCEEDED(object->accDoDefaultAction(self))) walk.pressed = true;
    object->Release();
  }
  if (!walk.press) std::fprintf(stderr, "%s\t%s\t%ld\t%s\n", Utf8(cls, cls_n).c_str(), name.c_str(), role, action.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const HWND window = FindWindowW(L"OGLWin", L"Tellumbra");
  if (!window) {
    std::fprintf(stderr, "read_accessible_names: no window\n");
    return 1;
  }
  Walk walk;
  if (argc > 1) walk.press = argv[1];
  CoInitialize(nullptr);
  EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&walk));
  CoUninitialize();
  if (walk.press && !walk.pressed) {
    std::fprintf(stderr, "read_accessible_names: nothing named %s could be pressed\n", walk.press);
    return 1;
  }
  return 0;
}
