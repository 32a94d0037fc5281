// The backend contract on the page: the same cases as every desktop's, built for the browser
// and run in headless Chromium by contract_test.py. Input is the browser's own: the driver asks
// the runner for it, the runner gives it through DevTools as a user's (trusted events, which
// alone make a check box tick or a click), and the case waits until it has come.

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "backend_driver.h"
#include "platform/web/web_platform.h"

// What the driver asks of the runner: {id, what, x, y, button}, in the page's CSS pixels. The
// runner says it is done by raising window.tellumbraDriverDone to the id.
EM_JS(int, tellumbra_driver_ask, (const char* what, double x, double y, int button), {
  const asks = window.tellumbraDriverAsks || (window.tellumbraDriverAsks = []);
  const id = asks.length + 1;
  asks.push({id: id, what: UTF8ToString(what), x: x, y: y, button: button});
  return id;
});
EM_JS(int, tellumbra_driver_done, (int id), { return (window.tellumbraDriverDone || 0) >= id ? 1 : 0; });
// The window's element on the page, in device pixels: left, top, right, bottom.
EM_JS(void, tellumbra_driver_window_rect, (int* out), {
  const w = document.querySelector('.tellumbra-window');
  const r = w ? w.getBoundingClientRect() : {left: 0, top: 0, right: 0, bottom: 0};
  const ratio = window.devicePixelRatio;
  HEAP32[out >> 2] = Math.round(r.left * ratio);
  HEAP32[(out >> 2) + 1] = Math.round(r.top * ratio);
  HEAP32[(out >> 2) + 2] = Math.round(r.right * ratio);
  HEAP32[(out >> 2) + 3] = Math.round(r.bottom * ratio);
});
EM_JS(double, tellumbra_driver_ratio, (), { return window.devicePixelRatio; });
EM_JS(void, tellumbra_driver_finished, (int status), { window.tellumbraContractDone = {status: status}; });

namespace contract {
namespace {

class PageDriver final : public BackendDriver {
 public:
  explicit PageDriver(std::unique_ptr<platform::Platform> desktop) : desktop_(std::move(desktop)) {}
  ~PageDriver() override { CloseWindow(); }
  platform::Platform& Desktop() override { return *desktop_; }

  void ControlsReady() override {
    // Laid out once the page has had a frame; and the user's last act within the moment the
    // browser allows full screen after one, as a click on a button would be.
    Desktop().Wait(0.05);
    Ask("activate", 0, 0, 0);
  }
  void Press(platform::Control& control, int x, int y, int button) override { Input("press", control, x, y, button); }
  void Release(platform::Control& control, int x, int y, int button) override {
    Input("release", control, x, y, button);
  }
  platform::WindowRect OuterRectOnScreen() override {
    Window();
    int r[4];
    tellumbra_driver_window_rect(r);
    return platform::WindowRect{r[0], r[1], r[2], r[3]};
  }
  bool KeptAbove() override { return false; }  // no page keeps itself above others
  // On a page the user resizes the page, not the window in it.
  bool ResizeByUser(int, int) override { return false; }

 private:
  // A point of the control (a child of the window), in the page's CSS pixels.
  void Input(const char* what, platform::Control& control, int x, int y, int button) {
    const platform::WindowRect w = OuterRectOnScreen();
    const platform::ControlRect c = control.Rect();
    const double ratio = tellumbra_driver_ratio();
    Ask(what, (w.left + c.left + x + 0.5) / ratio, (w.top + c.top + y + 0.5) / ratio, button);
  }
  void Ask(const char* what, double x, double y, int button) {
    const int id = tellumbra_driver_ask(what, x, y, button);
    while (!tellumbra_driver_done(id)) Desktop().Wait(0.01);
  }

  std::unique_ptr<platform::Platform> desktop_;
};

}  // namespace

std::unique_ptr<BackendDriver> MakeBackendDriver() {
  std::string failure;
  std::unique_ptr<platform::Platform> desktop = platform::web::OpenWebPlatform(&failure);
  if (!desktop) return nullptr;
  return std::make_unique<PageDriver>(std::move(desktop));
}

}  // namespace contract

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  tellumbra_driver_finished(status);
  return status;
}
