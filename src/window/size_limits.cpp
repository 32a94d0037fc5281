#include "window/size_limits.h"

#include "core/rounding.h"

platform::OuterSizeLimits MainWindowSizeLimits(double scale) {
  auto scaled = [scale](int v) { return RoundToInt(v * scale); };
  return platform::OuterSizeLimits{scaled(640), scaled(480), scaled(1024), scaled(786)};  // 786, not 768
}

void HookWindowProc(WindowServiceState& state) {
  if (!state.MainWindowHandle) return;
  state.MainWindowHandle->SetSizeLimits(MainWindowSizeLimits(state.SizeLimitScale));
  state.SizeLimitsHeld = true;
}

void RescaleSizeLimits(WindowServiceState& state, double scale) {
  state.SizeLimitScale = scale;
  if (state.SizeLimitsHeld) HookWindowProc(state);
}

void UnhookWindowProc(WindowServiceState& state) {
  if (!state.MainWindowHandle || !state.SizeLimitsHeld) return;
  state.MainWindowHandle->ClearSizeLimits();
  state.SizeLimitsHeld = false;
}
