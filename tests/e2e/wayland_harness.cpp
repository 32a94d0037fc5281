#include "wayland_harness.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

#include "main_view_geometry.h"
#include "png_reader.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Ends each that still runs, in order: SIGTERM, then SIGKILL with the process's object.
void Stop(std::initializer_list<Process*> processes) {
  for (Process* p : processes) {
    if (p && p->Running()) {
      ::kill(p->pid(), SIGTERM);
      p->WaitExit(5s);
    }
  }
}

}  // namespace

HeadlessCompositor::HeadlessCompositor(std::string socket) : runtime_dir_(TempDir()), socket_(std::move(socket)) {
  ::chmod(runtime_dir_.c_str(), 0700);
}

HeadlessCompositor::~HeadlessCompositor() { Stop({compositor_.get(), bus_.get()}); }

std::map<std::string, std::string> HeadlessCompositor::ClientEnvironment() const {
  return {{"XDG_RUNTIME_DIR", runtime_dir_}, {"WAYLAND_DISPLAY", socket_}, {"DISPLAY", ""}};
}

std::string HeadlessCompositor::StartBus() {
  bus_address_ = "unix:path=" + runtime_dir_ + "/bus";
  bus_ = std::make_unique<Process>(Process::Options{
      "/usr/bin/dbus-daemon", {"--session", "--nofork", "--nopidfile", "--address=" + bus_address_}, runtime_dir_, {}});
  if (!WaitUntil([&] { return fs::exists(runtime_dir_ + "/bus"); }, 10s)) throw std::runtime_error("no session bus");
  return bus_address_;
}

void HeadlessCompositor::Start(const std::string& exe, const std::vector<std::string>& args,
                               std::map<std::string, std::string> env) {
  env["XDG_RUNTIME_DIR"] = runtime_dir_;
  env["WAYLAND_DISPLAY"] = "";
  env["DISPLAY"] = "";
  if (!bus_address_.empty()) env["DBUS_SESSION_BUS_ADDRESS"] = bus_address_;
  compositor_ = std::make_unique<Process>(Process::Options{exe, args, runtime_dir_, env});
  if (!WaitUntil([&] { return fs::exists(SocketPath()) || !compositor_->Running(); }, 30s) ||
      !compositor_->Running()) {
    throw std::runtime_error(exe + " did not start: " + compositor_->Stderr());
  }
}

HeadlessWeston::HeadlessWeston(int scale) : HeadlessCompositor("tellumbra-weston") {
  // --debug lets weston-screenshooter take the output; --idle-time=0 keeps the output on.
  Start("/usr/bin/weston",
        {"--backend=headless-backend.so", "--use-gl", "--width=1280", "--height=1024", "--socket=" + socket_,
         "--scale=" + std::to_string(scale), "--no-config", "--idle-time=0", "--debug"},
        {});
  // The shell is up once a screenshot can be taken.
  if (!WaitUntil([&] { return Screenshot().has_value(); }, 20s)) {
    throw std::runtime_error("weston takes no screenshots: " + compositor_->Stderr());
  }
}

void HeadlessWeston::Kill() {
  ::kill(compositor_->pid(), SIGKILL);
  compositor_->WaitExit(5s);
}

std::optional<Image> HeadlessWeston::Screenshot() {
  // It writes wayland-screenshot-<time>.png into the folder it runs in.
  const std::string dir = TempDir();
  Process shooter(Process::Options{"/usr/bin/weston-screenshooter", {}, dir, ClientEnvironment()});
  const auto status = shooter.WaitExit(10s);
  if (!status || *status != 0) return std::nullopt;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".png") continue;
    const auto png = test_png::ReadFile(entry.path().string());
    if (!png || png->channels < 3) return std::nullopt;
    Image shot;
    shot.w = png->width;
    shot.h = png->height;
    shot.rgb.reserve(static_cast<size_t>(shot.w) * shot.h * 3);
    for (int y = 0; y < shot.h; ++y) {
      for (int x = 0; x < shot.w; ++x) {
        const uint8_t* p = png->At(x, y);
        shot.rgb.insert(shot.rgb.end(), p, p + 3);
      }
    }
    return shot;
  }
  return std::nullopt;
}

struct HeadlessMutter::Bus {
  GDBusConnection* connection = nullptr;
  std::string session;
  ~Bus() {
    if (connection) {
      if (!session.empty()) Call("Stop", nullptr);
      g_object_unref(connection);
    }
  }
  bool Call(const char* method, GVariant* args) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.gnome.Mutter.RemoteDesktop", session.c_str(),
                                                  "org.gnome.Mutter.RemoteDesktop.Session", method, args, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (error) g_error_free(error);
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
  }
};

HeadlessMutter::HeadlessMutter() : HeadlessCompositor("tellumbra-mutter") {
  const std::string bus_address = StartBus();
  Start("/usr/bin/mutter",
        {"--headless", "--wayland", "--no-x11", "--wayland-display=" + socket_, "--virtual-monitor", "1280x1024"}, {});
  remote_ = std::make_unique<Bus>();
  GError* error = nullptr;
  remote_->connection = g_dbus_connection_new_for_address_sync(
      bus_address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (error) g_error_free(error);
  if (!remote_->connection) throw std::runtime_error("cannot reach mutter's bus");
  // The RemoteDesktop interface comes up a moment after the socket.
  WaitUntil([&] {
    GVariant* reply = g_dbus_connection_call_sync(
        remote_->connection, "org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
        "org.gnome.Mutter.RemoteDesktop", "CreateSession", nullptr, G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
        5000, nullptr, nullptr);
    if (!reply) return false;
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    remote_->session = path;
    g_variant_unref(reply);
    return true;
  }, 20s);
  if (remote_->session.empty() || !remote_->Call("Start", nullptr)) {
    throw std::runtime_error("mutter's RemoteDesktop session did not start");
  }
}

HeadlessMutter::~HeadlessMutter() { remote_.reset(); }

bool HeadlessMutter::TypeKey(unsigned keysym) {
  return remote_->Call("NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, TRUE)) &&
         remote_->Call("NotifyKeyboardKeysym", g_variant_new("(ub)", keysym, FALSE));
}

struct HeadlessKwin::FakeInput {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  org_kde_kwin_fake_input* input = nullptr;
  ~FakeInput() {
    if (input) org_kde_kwin_fake_input_destroy(input);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
  }
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* self = static_cast<FakeInput*>(data);
    if (std::string(interface) == org_kde_kwin_fake_input_interface.name && version >= 4) {
      self->input = static_cast<org_kde_kwin_fake_input*>(
          wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
};

HeadlessKwin::HeadlessKwin(double scale) : HeadlessCompositor("tellumbra-kwin") {
  const std::string kwin = runtime_dir_ + "/kwin_wayland";
  fs::copy_file("/usr/bin/kwin_wayland", kwin);
  StartBus();
  char scale_text[16];
  std::snprintf(scale_text, sizeof scale_text, "%g", scale);
  Start(kwin, {"--virtual", "--width", "1280", "--height", "1024", "--scale", scale_text, "--socket", socket_},
        {{"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"}, {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"},
         {"XDG_CONFIG_HOME", runtime_dir_ + "/config"}, {"HOME", runtime_dir_}});
  input_ = std::make_unique<FakeInput>();
  input_->display = wl_display_connect(SocketPath().c_str());
  if (!input_->display) throw std::runtime_error("cannot reach KWin");
  input_->registry = wl_display_get_registry(input_->display);
  static const wl_registry_listener kRegistry{FakeInput::Global, FakeInput::GlobalRemove};
  wl_registry_add_listener(input_->registry, &kRegistry, input_.get());
  wl_display_roundtrip(input_->display);
  if (!input_->input) throw std::runtime_error("KWin offers no fake input");
  org_kde_kwin_fake_input_authenticate(input_->input, "tellumbra tests", "driving the program under test");
  wl_display_roundtrip(input_->display);
}

HeadlessKwin::~HeadlessKwin() { input_.reset(); }

void HeadlessKwin::Move(double x, double y) {
  org_kde_kwin_fake_input_pointer_motion_absolute(input_->input, wl_fixed_from_double(x), wl_fixed_from_double(y));
  wl_display_roundtrip(input_->display);
}

void HeadlessKwin::Click(double x, double y) {
  Move(x, y);
  org_kde_kwin_fake_input_button(input_->input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
  org_kde_kwin_fake_input_button(input_->input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
  wl_display_roundtrip(input_->display);
}

void HeadlessKwin::Button(unsigned button, bool down) {
  org_kde_kwin_fake_input_button(input_->input, button,
                                 down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  wl_display_roundtrip(input_->display);
}

void HeadlessKwin::Key(unsigned code, bool down) {
  org_kde_kwin_fake_input_keyboard_key(input_->input, code,
                                       down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  wl_display_roundtrip(input_->display);
}

void HeadlessKwin::TypeKey(unsigned code) {
  org_kde_kwin_fake_input_keyboard_key(input_->input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
  org_kde_kwin_fake_input_keyboard_key(input_->input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
  wl_display_roundtrip(input_->display);
}

std::optional<Rect> FindClientArea(const Image& shot, int client_w, int top_strip_h) {
  for (int y = 0; y < shot.h; ++y) {
    int run = 0;
    for (int x = 0; x < shot.w; ++x) {
      run = Background(shot.At(x, y)) ? run + 1 : 0;
      if (run == client_w - 8) {
        // The run may start a few pixels into the client where a body or the glow lies on
        // this row; the view's left edge is where the background starts in a row of its own.
        int left = x - run + 1;
        while (left > 0 && Background(shot.At(left - 1, y))) --left;
        return Rect{left, y - top_strip_h, client_w, 0};
      }
    }
  }
  return std::nullopt;
}

namespace {

// wlr-virtual-pointer-unstable-v1, as far as the harness uses it, written out here: the
// protocol's description is not installed on this machine. Requests by their opcodes.
const wl_interface* kNoTypes[8] = {};  // wl_message takes its types unconst
const wl_message kVirtualPointerRequests[] = {
    {"motion", "uff", kNoTypes},           {"motion_absolute", "uuuuu", kNoTypes}, {"button", "uuu", kNoTypes},
    {"axis", "uuf", kNoTypes},             {"frame", "", kNoTypes},                {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes},         {"axis_discrete", "uufi", kNoTypes},    {"destroy", "", kNoTypes},
};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 9, kVirtualPointerRequests, 0, nullptr};
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kManagerRequests[] = {{"create_virtual_pointer", "?on", kCreateTypes}, {"destroy", "", kNoTypes}};
const wl_interface kVirtualPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};
enum : uint32_t { kMotionAbsolute = 1, kButton = 2, kFrame = 4, kPointerDestroy = 8, kManagerDestroy = 1 };
constexpr uint32_t kLayoutW = 1920, kLayoutH = 1024;

}  // namespace

struct HeadlessSway::Pointer {
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
  wl_proxy* pointer = nullptr;
  uint32_t time = 0;

  explicit Pointer(const std::string& socket) {
    display = wl_display_connect(socket.c_str());
    if (!display) return;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener kGlobals{
        [](void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t) {
          auto* self = static_cast<Pointer*>(data);
          if (std::string(interface) == "wl_seat" && !self->seat) {
            self->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
          } else if (std::string(interface) == kVirtualPointerManager.name && !self->manager) {
            self->manager = static_cast<wl_proxy*>(wl_registry_bind(r, name, &kVirtualPointerManager, 1));
          }
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &kGlobals, this);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    if (seat && manager) {
      pointer = wl_proxy_marshal_constructor(manager, 0, &kVirtualPointer, seat, nullptr);
      wl_display_roundtrip(display);
    }
  }
  ~Pointer() {
    if (pointer) wl_proxy_marshal(pointer, kPointerDestroy), wl_proxy_destroy(pointer);
    if (manager) wl_proxy_marshal(manager, kManagerDestroy), wl_proxy_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (display) wl_display_disconnect(display);
  }
  bool Move(double x, double y) {
    if (!pointer) return false;
    wl_proxy_marshal(pointer, kMotionAbsolute, time += 10, static_cast<uint32_t>(std::lround(x)),
                     static_cast<uint32_t>(std::lround(y)), kLayoutW, kLayoutH);
    wl_proxy_marshal(pointer, kFrame);
    return wl_display_roundtrip(display) >= 0;
  }
  bool Click(double x, double y) {
    if (!Move(x, y)) return false;
    for (const uint32_t state : {1u, 0u}) {  // pressed, released
      wl_proxy_marshal(pointer, kButton, time += 10, static_cast<uint32_t>(BTN_LEFT), state);
      wl_proxy_marshal(pointer, kFrame);
    }
    return wl_display_roundtrip(display) >= 0;
  }
};

HeadlessSway::~HeadlessSway() = default;  // here, where the pointer's type is complete

bool HeadlessSway::GivePointer() {
  if (!pointer_) pointer_ = std::make_unique<Pointer>(SocketPath());
  return pointer_->pointer != nullptr;
}

bool HeadlessSway::MovePointer(double x, double y) { return GivePointer() && pointer_->Move(x, y); }

bool HeadlessSway::Click(double x, double y) { return GivePointer() && pointer_->Click(x, y); }

HeadlessSway::HeadlessSway() : HeadlessCompositor("wayland-1") {
  {
    std::ofstream config(runtime_dir_ + "/config");
    // The program's window floats at its own size, as on a desktop that tiles nothing.
    config << "output HEADLESS-1 mode 1280x1024 position 0 0 scale 1\n"
              "output HEADLESS-2 mode 1280x1024 position 1280 0 scale 2\n"
              "for_window [app_id=\"tellumbra\"] floating enable\n";
  }
  std::vector<std::string> args;
  std::string exe = "/usr/bin/sway";
  if (geteuid() == 0) {
    const passwd* user = getpwnam("tellumbra-compositor");
    if (!user) throw std::runtime_error("sway refuses root, and there is no user tellumbra-compositor to run it");
    if (chown(runtime_dir_.c_str(), user->pw_uid, user->pw_gid) != 0 ||
        chown((runtime_dir_ + "/config").c_str(), user->pw_uid, user->pw_gid) != 0) {
      throw std::runtime_error("cannot give sway its runtime folder");
    }
    // setpriv execs sway in its own place: the process the harness stops is sway itself.
    exe = "/usr/bin/setpriv";
    args = {"--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid), "--clear-groups",
            "--", "/usr/bin/sway"};
  }
  args.insert(args.end(), {"-c", runtime_dir_ + "/config"});
  Start(exe, args,
        {{"WLR_BACKENDS", "headless"}, {"WLR_RENDERER", "pixman"}, {"WLR_LIBINPUT_NO_DEVICES", "1"},
         {"WLR_HEADLESS_OUTPUTS", "2"}, {"HOME", runtime_dir_}});
  if (!WaitUntil([&] { return !IpcSocket().empty() && Command("nop"); }, 20s)) {
    throw std::runtime_error("sway takes no commands: " + compositor_->Stderr());
  }
}

std::string HeadlessSway::IpcSocket() const {
  for (const auto& entry : fs::directory_iterator(runtime_dir_)) {
    if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) return entry.path().string();
  }
  return {};
}

bool HeadlessSway::Command(const std::string& command) {
  Process swaymsg(Process::Options{"/usr/bin/swaymsg", {command}, runtime_dir_, {{"SWAYSOCK", IpcSocket()}}});
  const auto status = swaymsg.WaitExit(10s);
  return status && *status == 0;
}

std::optional<Image> HeadlessKwin::Screenshot() {
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      bus_address_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (error) g_error_free(error);
  if (!bus) return std::nullopt;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    g_object_unref(bus);
    return std::nullopt;
  }
  // The list owns the writing end from here, and closes it when it goes: KWin writes the
  // picture into the pipe and closes its copy.
  GUnixFDList* fds = g_unix_fd_list_new_from_array(&pipe_fds[1], 1);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&options, "{sv}", "native-resolution", g_variant_new_boolean(TRUE));
  GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
      bus, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
      g_variant_new("(a{sv}h)", &options, 0), G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 10000, fds, nullptr,
      nullptr, &error);
  g_object_unref(fds);
  if (error) g_error_free(error);
  std::vector<uint8_t> data;
  uint32_t w = 0, h = 0, stride = 0;
  if (reply) {
    GVariant* results = g_variant_get_child_value(reply, 0);
    g_variant_lookup(results, "width", "u", &w);
    g_variant_lookup(results, "height", "u", &h);
    g_variant_lookup(results, "stride", "u", &stride);
    g_variant_unref(results);
    g_variant_unref(reply);
    uint8_t chunk[65536];
    for (ssize_t n; (n = read(pipe_fds[0], chunk, sizeof chunk)) > 0;) data.insert(data.end(), chunk, chunk + n);
  }
  close(pipe_fds[0]);
  g_object_unref(bus);
  if (w == 0 || h == 0 || data.size() < static_cast<size_t>(stride) * h) return std::nullopt;
  // 32-bit pixels, 0xAARRGGBB in the machine's order.
  Image shot;
  shot.w = static_cast<int>(w);
  shot.h = static_cast<int>(h);
  shot.rgb.reserve(static_cast<size_t>(w) * h * 3);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &data[static_cast<size_t>(y) * stride + x * 4];
      shot.rgb.insert(shot.rgb.end(), {p[2], p[1], p[0]});
    }
  }
  return shot;
}

std::optional<std::pair<double, double>> WindowOriginBy(const PointerHeard& heard, double x, double y) {
  const auto first = heard(x, y);
  const auto second = first ? heard(x + 3, y) : std::nullopt;
  if (!second || std::abs(second->first - first->first - 3) >= 1 || std::abs(second->second - first->second) >= 1) {
    return std::nullopt;
  }
  return std::make_pair(x + 3 - second->first, y - second->second);
}

}  // namespace e2e
