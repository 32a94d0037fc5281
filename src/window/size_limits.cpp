#include "window/size_limits.h"

void ApplySizeLimits(platform::SizeLimitQuery& limits) {
  limits.min_track_size = {640, 480};
  limits.max_track_size = {1024, 786};  // 786, not 768
}

void HookWindowProc(WindowServiceState& state) {
  state.PreviousWindowProc =
      state.MainWindowHandle->SetWindowProc(platform::WindowProc{SizeLimitWindowProc, &state});
}

void UnhookWindowProc(WindowServiceState& state) {
  if (state.MainWindowHandle) state.MainWindowHandle->SetWindowProc(state.PreviousWindowProc);
}

long SizeLimitWindowProc(void* owner, platform::WindowHandle hWnd, platform::WindowMessage& message) {
  if (message.kind == platform::WindowMessage::Kind::kSizeLimitQuery && message.size_limits) {
    ApplySizeLimits(*message.size_limits);
    return hWnd->DefWindowProc(message);
  }
  const auto& state = *static_cast<const WindowServiceState*>(owner);
  return hWnd->CallWindowProc(state.PreviousWindowProc, message);
}
