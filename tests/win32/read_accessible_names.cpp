// Reads what assistive technology is told of the program's running window: for each child
// window, its class and the name its accessible object gives (AccessibleObjectFromWindow, the
// call a screen reader makes), one "CLASS<TAB>NAME" line each, on stderr, which the tests'
// process harness keeps.
//
//   read_accessible_names   status 0 once the window was found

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

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
  wchar_t cls[128] = {};
  const int cls_n = GetClassNameW(child, cls, 128);
  std::string name;
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                           reinterpret_cast<void**>(&object))) &&
      object) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR words = nullptr;
    if (SUCCEEDED(object->get_accName(self, &words)) && words) {
      name = Utf8(words, static_cast<int>(SysStringLen(words)));
      SysFreeString(words);
    }
    object->Release();
  }
  std::fprintf(stderr, "%s\t%s\n", Utf8(cls, cls_n).c_str(), name.c_str());
  return TRUE;
}

}  // namespace

int main() {
  const HWND window = FindWindowW(L"OGLWin", L"Tellumbra");
  if (!window) {
    std::fprintf(stderr, "read_accessible_names: no window\n");
    return 1;
  }
  CoInitialize(nullptr);
  EnumChildWindows(window, PrintChild, 0);
  CoUninitialize();
  return 0;
}
