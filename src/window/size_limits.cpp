#include "window/size_limits.h"

#include "core/rounding.h"

void ApplySizeLimits(platform::SizeLimitQuery& limits, double scale) {
  auto scaled = [scale](int32_t v) { return RoundToInt(v * scale); };
  limits.min_track_size = {scaled(640), scaled(480)};
  limits.max_track_size = {scaled(1024), scaled(786)};  // 786, not 768
}

void HookWindowProc(WindowServiceState& state) {
  state.PreviousWindowProc =
      state.MainWindowHandle->SetWindowProc(platform::WindowProc{SizeLimitWindowProc, &state});
}

void UnhookWindowProc(WindowServiceState& state) {
  if (state.MainWindowHandle) state.MainWindowHandle->SetWindowProc(state.PreviousWindowProc);
}

long SizeLimitWindowProc(void* owner, platform::WindowHandle hWnd, platform::WindowMessage& message) {
  const auto& state = *static_cast<const WindowServiceState*>(owner);
  if (message.kind == platform::WindowMessage::Kind::kSizeLimitQuery && message.size_limits) {
    ApplySizeLimits(*message.size_limits, state.SizeLimitScale);
    return hWnd->DefaultProc(message);
  }
  return hWnd->CallProc(state.PreviousWindowProc, message);
}
