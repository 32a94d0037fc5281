// The system's own pieces on Windows: text conversion, the executable's folder, the
// high-resolution counter, the standard streams, the allocator's policy, and the DPI.

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/executable_dir.h"
#include "platform/memory_policy.h"
#include "platform/performance_counter.h"
#include "platform/standard_streams.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
  return out;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

namespace {

// A function of user32 that older Windows does not have; null there.
template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

unsigned SystemDpi() {
  static const auto get = User32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  if (get) return get();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 96u;
}

unsigned WindowDpi(HWND hwnd) {
  static const auto get = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const UINT dpi = get ? get(hwnd) : 0;
  return dpi ? dpi : SystemDpi();
}

RECT FrameOf(DWORD style, unsigned dpi) {
  static const auto adjust = User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, 0, 0};
  if (!adjust || !adjust(&frame, style, FALSE, 0, dpi)) AdjustWindowRectEx(&frame, style, FALSE, 0);
  return frame;
}

namespace {

// QueryPerformanceFrequency and QueryPerformanceCounter; no frequency when the machine has no
// such counter.
class QpcCounter final : public PerformanceCounter {
 public:
  int64_t Frequency() override {
    LARGE_INTEGER f{};
    return QueryPerformanceFrequency(&f) ? static_cast<int64_t>(f.QuadPart) : 0;
  }
  int64_t Count() override {
    LARGE_INTEGER c{};
    QueryPerformanceCounter(&c);
    return static_cast<int64_t>(c.QuadPart);
  }
};

}  // namespace

}  // namespace platform::win32

namespace platform {

std::unique_ptr<PerformanceCounter> CreatePerformanceCounter() {
  return std::make_unique<win32::QpcCounter>();
}

std::string ExecutableDir() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      std::wstring full(path.data(), n);
      const size_t slash = full.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::string() : win32::Narrow(full.substr(0, slash));
    }
    if (path.size() > 32768) return {};
    path.resize(path.size() * 2);
  }
}

void ReopenClosedStandardStreams() {
  // A program without a console starts with no standard streams; what it writes to them then
  // goes nowhere, as it would to the null device, instead of failing.
  if (_fileno(stderr) < 0 && !std::freopen("NUL", "w", stderr)) return;
  if (_fileno(stdout) < 0 && !std::freopen("NUL", "w", stdout)) return;
}

void ReturnLargeBlocksWhenFreed() {
  // The Windows heap serves its largest blocks from VirtualAlloc and frees them back to the
  // system itself: there is nothing to set.
}

}  // namespace platform
