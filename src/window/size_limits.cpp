#include "window/size_limits.h"

#include <cstring>

platform::WindowHandle MainWindowHandle = nullptr;
platform::WindowProc PreviousWindowProc = nullptr;

void ApplySizeLimits(platform::MinMaxInfo& info) {
  info.ptMinTrackSize = {640, 480};
  info.ptMaxTrackSize = {1024, 786};  // 786, not 768
}

void HookWindowProc() { PreviousWindowProc = MainWindowHandle->SetWindowProc(SizeLimitWindowProc); }

void UnhookWindowProc() {
  if (MainWindowHandle) MainWindowHandle->SetWindowProc(PreviousWindowProc);
}

intptr_t SizeLimitWindowProc(platform::WindowHandle hWnd, uint32_t uMsg, uintptr_t wParam, intptr_t lParam) {
  if (uMsg == platform::kWmGetMinMaxInfo) {
    platform::MinMaxInfo local{};
    std::memcpy(&local, reinterpret_cast<const void*>(lParam), sizeof local);
    ApplySizeLimits(local);
    std::memcpy(reinterpret_cast<void*>(lParam), &local, sizeof local);
    return hWnd->DefWindowProc(uMsg, wParam, lParam);
  }
  return hWnd->CallWindowProc(PreviousWindowProc, uMsg, wParam, lParam);
}
