#include "platform/atspi/atspi_bridge.h"

#include <poll.h>
#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/atspi/atspi_protocol.h"

namespace platform::atspi {

namespace {

// The program speaks German.
constexpr char kLocale[] = "de_DE.UTF-8";

// Whether a rectangle holds a point.
bool Holds(const ControlRect& r, int x, int y) { return x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height; }

// A message this side made, released at the end of its scope.
struct Message {
  sd_bus_message* m = nullptr;
  Message() = default;
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  ~Message() { sd_bus_message_unref(m); }
};

class SdBridge final : public Bridge {
 public:
  explicit SdBridge(std::string toolkit) : toolkit_(std::move(toolkit)) {}
  ~SdBridge() override {
    Drop(session_);
    Drop(bus_);
  }
  SdBridge(const SdBridge&) = delete;
  SdBridge& operator=(const SdBridge&) = delete;

  // The accessibility bus's address: given in the environment, or asked of the session bus,
  // without starting the service when it is not running.
  bool Begin() {
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return Connect(address);
    if (sd_bus_open_user(&session_) < 0) return false;
    Message call;
    if (sd_bus_message_new_method_call(session_, &call.m, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                       "GetAddress") < 0 ||
        sd_bus_message_set_auto_start(call.m, 0) < 0 ||
        sd_bus_call_async(session_, nullptr, call.m, &SdBridge::OnAddress, this, 0) < 0) {
      Drop(session_);
      return false;
    }
    return true;
  }

  void AddWindow(AccessibleTree& tree, const std::string& application) override {
    if (application_.empty()) application_ = application;
    windows_.push_back(std::make_unique<Window>(Window{&tree, ++serial_}));
    tree.Changes();  // what the window is now is the start; changes are what follow
    if (embedded_) {
      EmitChildrenChanged(Object{}, "add", static_cast<int>(windows_.size()) - 1,
                          Object{windows_.back().get(), AccessibleTree::kWindow});
    }
  }

  void RemoveWindow(AccessibleTree& tree) override {
    for (size_t i = 0; i < windows_.size(); ++i) {
      if (windows_[i]->tree != &tree) continue;
      const Window gone = *windows_[i];
      windows_.erase(windows_.begin() + static_cast<long>(i));
      if (embedded_) EmitChildrenChanged(Object{}, "remove", static_cast<int>(i), Object{&gone, AccessibleTree::kWindow});
      // A press asked for in the window goes with it.
      presses_.clear();
      return;
    }
  }

  int Fd() const override { return Watched() ? sd_bus_get_fd(Watched()) : -1; }
  bool WantsWrite() const override { return Watched() && (sd_bus_get_events(Watched()) & POLLOUT) != 0; }

  void Pump() override {
    // A press's handler may run the loop, and so this, again: that pump waits for this one.
    if (pumping_) return;
    pumping_ = true;
    PumpOnce();
    pumping_ = false;
  }

  void ForwardKey(const KeyReport& key) override {
    if (!embedded_) return;
    Message call;
    const char* text = key.text.empty() ? key.name.c_str() : key.text.c_str();
    // The registry's answer (whether a reader took the key) is not waited for: the program has
    // already handled it.
    if (sd_bus_message_new_method_call(bus_, &call.m, kRegistryName, kKeysPath, kKeys, "NotifyListenersSync") < 0 ||
        sd_bus_message_append(call.m, kKeyEvent, key.pressed ? 0u : 1u, static_cast<int32_t>(key.keysym),
                              static_cast<int16_t>(key.keycode), static_cast<int16_t>(key.modifiers),
                              static_cast<int32_t>(key.time_ms), text, key.text.empty() ? 0 : 1) < 0 ||
        sd_bus_message_set_expect_reply(call.m, 0) < 0) {
      return;
    }
    sd_bus_send(bus_, call.m, nullptr);
  }

 private:
  struct Window {
    AccessibleTree* tree;
    int serial;
  };
  // An object the bus names: the application, or a node of a window.
  struct Object {
    const Window* window = nullptr;  // null for the application
    AccessibleTree::Id node = 0;
  };

  // The bus the loop watches: the accessibility bus once there is one, the session bus before.
  sd_bus* Watched() const { return bus_ ? bus_ : session_; }

  void PumpOnce() {
    Process(session_);
    Process(bus_);
    if (drop_session_ || (session_ && sd_bus_is_open(session_) <= 0)) {
      drop_session_ = false;
      Drop(session_);
    }
    if (bus_ && sd_bus_is_open(bus_) <= 0) {
      // The accessibility bus went away: silent from now on, as if it had never been there.
      Drop(bus_);
      embedded_ = false;
    }
    if (bus_ && !embed_asked_) AskToEmbed();
    if (embedded_) SendChanges();
    // Presses run last, out of the bus's dispatch: a click's handler may change the window.
    std::vector<std::function<void()>> presses;
    presses.swap(presses_);
    for (auto& press : presses) press();
  }

  // Closed without waiting for what is still to be written.
  static void Drop(sd_bus*& bus) {
    if (bus) sd_bus_close_unref(bus);
    bus = nullptr;
  }

  static void Process(sd_bus* bus) {
    // A bus that has failed stays silent: its errors end the loop like its last message.
    if (!bus) return;
    for (int i = 0; i < 64 && sd_bus_process(bus, nullptr) > 0; ++i) {
    }
  }

  static int OnAddress(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<SdBridge*>(self);
    const char* address = nullptr;
    if (!sd_bus_message_is_method_error(reply, nullptr) && sd_bus_message_read(reply, "s", &address) >= 0) {
      bridge.Connect(address);
    }
    bridge.drop_session_ = true;  // not from inside its own dispatch
    return 0;
  }

  bool Connect(const char* address) {
    if (sd_bus_new(&bus_) < 0) return false;
    if (sd_bus_set_address(bus_, address) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0 ||
        sd_bus_add_fallback(bus_, nullptr, kObjectsPrefix, &SdBridge::OnCall, this) < 0 ||
        sd_bus_add_object(bus_, nullptr, kCachePath, &SdBridge::OnCache, this) < 0) {
      Drop(bus_);
      return false;
    }
    // Which events readers listen for, so that the others are not sent; until the registry has
    // said, all are.
    sd_bus_match_signal_async(bus_, nullptr, kRegistryName, kRegistryPath, kRegistry, "EventListenerRegistered",
                              &SdBridge::OnListenerAdded, nullptr, this);
    sd_bus_match_signal_async(bus_, nullptr, kRegistryName, kRegistryPath, kRegistry, "EventListenerDeregistered",
                              &SdBridge::OnListenerRemoved, nullptr, this);
    sd_bus_call_method_async(bus_, nullptr, kRegistryName, kRegistryPath, kRegistry, "GetRegisteredEvents",
                             &SdBridge::OnListeners, this, "");
    return true;
  }

  // Registration needs the program's own name on the bus, which comes once the bus has greeted it.
  void AskToEmbed() {
    const char* me = nullptr;
    if (sd_bus_get_unique_name(bus_, &me) < 0) return;
    embed_asked_ = true;
    sd_bus_call_method_async(bus_, nullptr, kRegistryName, kRootPath, kSocket, "Embed", &SdBridge::OnEmbedded, this,
                             "(so)", me, kRootPath);
  }

  static int OnEmbedded(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<SdBridge*>(self);
    const char* name = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_is_method_error(reply, nullptr) || sd_bus_message_read(reply, "(so)", &name, &path) < 0) {
      return 0;  // no registry: nobody to tell
    }
    bridge.desktop_name_ = name;
    bridge.desktop_path_ = path;
    bridge.embedded_ = true;
    for (const auto& w : bridge.windows_) w->tree->Changes();
    return 0;
  }

  // Listeners.
  static int OnListeners(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<SdBridge*>(self);
    if (sd_bus_message_is_method_error(reply, nullptr) || sd_bus_message_enter_container(reply, 'a', "(ss)") < 0) {
      return 0;
    }
    bridge.listeners_.clear();
    const char* bus = nullptr;
    const char* event = nullptr;
    while (sd_bus_message_read(reply, "(ss)", &bus, &event) > 0) bridge.listeners_.push_back(Listener::Of(bus, event));
    bridge.listeners_known_ = true;
    return 0;
  }
  static int OnListenerAdded(sd_bus_message* signal, void* self, sd_bus_error*) {
    const char* bus = nullptr;
    const char* event = nullptr;
    if (sd_bus_message_read(signal, "ss", &bus, &event) >= 0) {
      static_cast<SdBridge*>(self)->listeners_.push_back(Listener::Of(bus, event));
    }
    return 0;
  }
  static int OnListenerRemoved(sd_bus_message* signal, void* self, sd_bus_error*) {
    auto& listeners = static_cast<SdBridge*>(self)->listeners_;
    const char* bus = nullptr;
    const char* event = nullptr;
    if (sd_bus_message_read(signal, "ss", &bus, &event) < 0) return 0;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
      if (it->bus == bus && it->event == event) {
        listeners.erase(it);
        break;
      }
    }
    return 0;
  }
  bool Listened(const char* klass, const char* major, const char* minor) const {
    if (!listeners_known_) return true;
    const EventName event = ParseEventName(std::string(klass) + ":" + major + ":" + minor);
    for (const Listener& l : listeners_) {
      if (Wants(l.wants, event)) return true;
    }
    return false;
  }

  // Events.
  std::string PathOf(const Object& o) const {
    if (!o.window) return kRootPath;
    char path[96];
    std::snprintf(path, sizeof path, "%s/%d_%d", kObjectsPrefix, o.window->serial, o.node);
    return path;
  }

  // An event of the class's interface ("Object", "Focus", "Window"): the minor name, two
  // details and one value; readers that cache what they read keep up by these.
  template <typename Value>
  void Emit(const Object& o, const char* klass, const char* member, const char* minor, int32_t detail1,
            int32_t detail2, Value&& append_value) {
    Message signal;
    const std::string interface = std::string("org.a11y.atspi.Event.") + klass;
    if (sd_bus_message_new_signal(bus_, &signal.m, PathOf(o).c_str(), interface.c_str(), member) < 0 ||
        sd_bus_message_append(signal.m, "sii", minor, detail1, detail2) < 0 || append_value(signal.m) < 0 ||
        sd_bus_message_append(signal.m, "a{sv}", 0) < 0) {
      return;
    }
    sd_bus_send(bus_, signal.m, nullptr);
  }
  static int NoValue(sd_bus_message* m) { return sd_bus_message_append(m, "v", "i", 0); }
  void EmitState(const Object& o, const char* state, bool on) {
    Emit(o, "Object", "StateChanged", state, on ? 1 : 0, 0, NoValue);
  }
  // A child of `parent` came ("add") or went ("remove") at `index`.
  void EmitChildrenChanged(const Object& parent, const char* how, int index, const Object& child) {
    const std::string path = PathOf(child);
    Emit(parent, "Object", "ChildrenChanged", how, index, 0,
         [&](sd_bus_message* m) { return sd_bus_message_append(m, "v", "(so)", Me(), path.c_str()); });
  }

  void SendChanges() {
    for (const auto& w : windows_) {
      for (const AccessibleChange& c : w->tree->Changes()) Send(*w, c);
    }
  }

  void Send(const Window& w, const AccessibleChange& c) {
    const Object o{&w, c.node};
    const bool is_window = c.node == AccessibleTree::kWindow;
    switch (c.kind) {
      case AccessibleChange::kAdded:
        EmitChildrenChanged(Object{&w, w.tree->At(c.node).parent}, "add", w.tree->IndexInParent(c.node), o);
        break;
      case AccessibleChange::kText: {
        // A label's name is its text: readers that cache names are told, and those that follow
        // text are told what went and what came.
        const std::string now = c.after.text;
        Emit(o, "Object", "PropertyChange", "accessible-name", 0, 0,
             [&](sd_bus_message* m) { return sd_bus_message_append(m, "v", "s", now.c_str()); });
        if (Listened("object", "text-changed", "delete") && !c.before.text.empty()) {
          const std::string old = c.before.text;
          Emit(o, "Object", "TextChanged", "delete", 0, CharacterCount(old),
               [&](sd_bus_message* m) { return sd_bus_message_append(m, "v", "s", old.c_str()); });
        }
        if (Listened("object", "text-changed", "insert") && !now.empty()) {
          Emit(o, "Object", "TextChanged", "insert", 0, CharacterCount(now),
               [&](sd_bus_message* m) { return sd_bus_message_append(m, "v", "s", now.c_str()); });
        }
        break;
      }
      case AccessibleChange::kChecked: EmitState(o, "checked", c.after.checked); break;
      case AccessibleChange::kShowing: EmitState(o, "showing", c.after.showing); break;
      case AccessibleChange::kRect:
        if (Listened("object", "bounds-changed", "")) {
          const ControlRect r = ExtentsOf(*w.tree, c.node, kCoordScreen);
          Emit(o, "Object", "BoundsChanged", "", 0, 0, [&](sd_bus_message* m) {
            return sd_bus_message_append(m, "v", "(iiii)", r.left, r.top, r.width, r.height);
          });
        }
        break;
      case AccessibleChange::kFocused:
        if (is_window) {
          EmitState(o, "active", c.after.focused);
          const char* what = c.after.focused ? "Activate" : "Deactivate";
          if (Listened("window", what, "")) Emit(o, "Window", what, "", 0, 0, NoValue);
        } else if (w.tree->At(c.node).focusable) {
          EmitState(o, "focused", c.after.focused);
          if (c.after.focused && Listened("focus", "", "")) Emit(o, "Focus", "Focus", "", 0, 0, NoValue);
        }
        break;
    }
  }

  // Answers.
  const char* Me() const {
    const char* me = "";
    if (bus_) sd_bus_get_unique_name(bus_, &me);
    return me;
  }

  bool Find(const char* path, Object& o) const {
    if (std::strcmp(path, kRootPath) == 0) {
      o = Object{};
      return true;
    }
    int serial = 0, node = 0;
    char rest = 0;
    const size_t prefix = std::strlen(kObjectsPrefix);
    if (std::strncmp(path, kObjectsPrefix, prefix) != 0 ||
        std::sscanf(path + prefix, "/%d_%d%c", &serial, &node, &rest) != 2) {
      return false;
    }
    for (const auto& w : windows_) {
      if (w->serial == serial && node >= 0 && node < w->tree->Size()) {
        o = Object{w.get(), node};
        return true;
      }
    }
    return false;
  }

  int AppendRef(sd_bus_message* m, const Object& o) const {
    return sd_bus_message_append(m, "(so)", Me(), PathOf(o).c_str());
  }
  // The reference to no object, where a reader asks for one that is not there.
  int AppendNone(sd_bus_message* m) const { return sd_bus_message_append(m, "(so)", Me(), kNullPath); }
  int AppendParent(sd_bus_message* m, const Object& o) const {
    if (!o.window) {
      if (desktop_name_.empty()) return sd_bus_message_append(m, "(so)", "", kNullPath);
      return sd_bus_message_append(m, "(so)", desktop_name_.c_str(), desktop_path_.c_str());
    }
    const AccessibleTree::Id parent = o.window->tree->At(o.node).parent;
    return AppendRef(m, parent < 0 ? Object{} : Object{o.window, parent});
  }
  std::vector<Object> ChildrenOf(const Object& o) const {
    std::vector<Object> children;
    if (!o.window) {
      for (const auto& w : windows_) children.push_back({w.get(), AccessibleTree::kWindow});
    } else {
      for (AccessibleTree::Id c : o.window->tree->At(o.node).children) children.push_back({o.window, c});
    }
    return children;
  }
  std::string NameOf(const Object& o) const { return o.window ? o.window->tree->NameOf(o.node) : application_; }
  bool IsLabel(const Object& o) const { return o.window && o.window->tree->At(o.node).role == AccessibleRole::kLabel; }
  bool HasAction(const Object& o) const { return o.window && Pressable(*o.window->tree, o.node); }

  std::vector<const char*> InterfacesOf(const Object& o) const {
    if (!o.window) return {kAccessible, kApplication};
    std::vector<const char*> all{kAccessible, kComponent};
    if (HasAction(o)) all.push_back(kAction);
    if (IsLabel(o)) all.push_back(kText);
    return all;
  }

  // A property of an interface the object has, appended as a variant: 1 when it was, 0 when
  // the object has no such property, negative when the message failed. With no message, only
  // whether it has it.
  int AppendProperty(sd_bus_message* m, const Object& o, const std::string& interface, const std::string& name) const {
    const auto appended = [](int r) { return r < 0 ? r : 1; };
    const auto s = [&](const std::string& v) { return !m ? 1 : appended(sd_bus_message_append(m, "v", "s", v.c_str())); };
    const auto i = [&](int v) { return !m ? 1 : appended(sd_bus_message_append(m, "v", "i", v)); };
    if (interface == kAccessible) {
      if (name == "Name") return s(NameOf(o));
      if (name == "Description") return s(o.window ? o.window->tree->At(o.node).description : "");
      if (name == "ChildCount") return i(static_cast<int>(ChildrenOf(o).size()));
      if (name == "Locale") return s(kLocale);
      if (name == "AccessibleId") return s("");
      if (name == "Parent") {
        if (!m) return 1;
        int r = sd_bus_message_open_container(m, 'v', "(so)");
        if (r >= 0) r = AppendParent(m, o);
        if (r >= 0) r = sd_bus_message_close_container(m);
        return r < 0 ? r : 1;
      }
    } else if (interface == kApplication && !o.window) {
      if (name == "ToolkitName") return s(toolkit_);
      if (name == "Version") return s(TELLUMBRA_VERSION);
      if (name == "AtspiVersion") return s("2.1");
      if (name == "Id") return i(id_);
    } else if (interface == kAction && HasAction(o)) {
      if (name == "NActions") return i(1);
    } else if (interface == kText && IsLabel(o)) {
      if (name == "CharacterCount") return i(CharacterCount(NameOf(o)));
      if (name == "CaretOffset") return i(-1);
    }
    return 0;
  }

  static int OnCache(sd_bus_message* call, void*, sd_bus_error*) {
    if (!sd_bus_message_is_method_call(call, kCache, "GetItems")) return 0;
    Message reply;
    if (sd_bus_message_new_method_return(call, &reply.m) < 0 ||
        sd_bus_message_open_container(reply.m, 'a', kCacheItem) < 0 || sd_bus_message_close_container(reply.m) < 0) {
      return 0;
    }
    return Sent(reply);
  }

  static int OnCall(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& bridge = *static_cast<SdBridge*>(self);
    Object o;
    if (sd_bus_message_is_method_call(call, nullptr, nullptr) <= 0 || !bridge.Find(sd_bus_message_get_path(call), o)) {
      return 0;  // the bus says there is no such object
    }
    Message reply;
    if (sd_bus_message_new_method_return(call, &reply.m) < 0) return 0;
    const std::string interface = sd_bus_message_get_interface(call) ? sd_bus_message_get_interface(call) : "";
    const std::string member = sd_bus_message_get_member(call);
    const int r = bridge.Answer(call, reply.m, o, interface, member);
    if (r <= 0) return 0;
    return Sent(reply);
  }

  static int Sent(Message& reply) { return sd_bus_send(nullptr, reply.m, nullptr) < 0 ? 0 : 1; }

  // Fills the reply to one call; 0 for a method the object does not have.
  int Answer(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& interface,
             const std::string& member) {
    if (interface == kProperties) return AnswerProperties(call, m, o, member);
    if (interface == kAccessible) return AnswerAccessible(call, m, o, member);
    if (interface == kComponent && o.window) return AnswerComponent(call, m, o, member);
    if (interface == kAction && HasAction(o)) return AnswerAction(call, m, o, member);
    if (interface == kText && IsLabel(o)) return AnswerText(call, m, o, member);
    if (interface == kApplication && !o.window && member == "GetLocale") return sd_bus_message_append(m, "s", kLocale) >= 0;
    return 0;
  }

  int AnswerProperties(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& member) {
    const char* interface = nullptr;
    const char* name = nullptr;
    if (member == "Get") {
      if (sd_bus_message_read(call, "ss", &interface, &name) < 0) return 0;
      return AppendProperty(m, o, interface, name) > 0;
    }
    if (member == "GetAll") {
      static const char* const kNames[] = {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId",
                                           "ToolkitName", "Version", "AtspiVersion", "Id", "NActions",
                                           "CharacterCount", "CaretOffset"};
      if (sd_bus_message_read(call, "s", &interface) < 0 || sd_bus_message_open_container(m, 'a', "{sv}") < 0) return 0;
      for (const char* n : kNames) {
        if (AppendProperty(nullptr, o, interface, n) <= 0) continue;
        if (sd_bus_message_open_container(m, 'e', "sv") < 0 || sd_bus_message_append(m, "s", n) < 0 ||
            AppendProperty(m, o, interface, n) < 0 || sd_bus_message_close_container(m) < 0) {
          return 0;
        }
      }
      return sd_bus_message_close_container(m) >= 0;
    }
    if (member == "Set") {
      // The registry numbers the application; nothing else can be set.
      int32_t id = 0;
      if (sd_bus_message_read(call, "ss", &interface, &name) < 0 || o.window ||
          std::strcmp(interface, kApplication) != 0 || std::strcmp(name, "Id") != 0 ||
          sd_bus_message_read(call, "v", "i", &id) < 0) {
        return 0;
      }
      id_ = id;
      return 1;
    }
    return 0;
  }

  int AnswerAccessible(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& member) {
    const std::vector<Object> children = ChildrenOf(o);
    if (member == "GetChildAtIndex") {
      int32_t index = 0;
      if (sd_bus_message_read(call, "i", &index) < 0) return 0;
      if (index < 0 || index >= static_cast<int>(children.size())) return AppendNone(m) >= 0;
      return AppendRef(m, children[static_cast<size_t>(index)]) >= 0;
    }
    if (member == "GetChildren") {
      if (sd_bus_message_open_container(m, 'a', "(so)") < 0) return 0;
      for (const Object& c : children) {
        if (AppendRef(m, c) < 0) return 0;
      }
      return sd_bus_message_close_container(m) >= 0;
    }
    if (member == "GetIndexInParent") {
      int index = -1;
      if (!o.window) {
        index = 0;
      } else if (o.node == AccessibleTree::kWindow) {
        for (size_t i = 0; i < windows_.size(); ++i) {
          if (windows_[i].get() == o.window) index = static_cast<int>(i);
        }
      } else {
        index = o.window->tree->IndexInParent(o.node);
      }
      return sd_bus_message_append(m, "i", index) >= 0;
    }
    if (member == "GetRelationSet") return sd_bus_message_append(m, "a(ua(so))", 0) >= 0;
    if (member == "GetRole") {
      return sd_bus_message_append(m, "u", o.window ? RoleOf(o.window->tree->At(o.node).role).number : kRoleApplication) >= 0;
    }
    if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
      return sd_bus_message_append(m, "s", o.window ? RoleOf(o.window->tree->At(o.node).role).name : "application") >= 0;
    }
    if (member == "GetState") {
      const StateSet s = o.window ? StatesOf(*o.window->tree, o.node) : StateSet{};
      return sd_bus_message_append(m, "au", 2, s.low, s.high) >= 0;
    }
    if (member == "GetAttributes") {
      return sd_bus_message_append(m, "a{ss}", 1, "toolkit", toolkit_.c_str()) >= 0;
    }
    if (member == "GetApplication") return AppendRef(m, Object{}) >= 0;
    if (member == "GetInterfaces") {
      const std::vector<const char*> all = InterfacesOf(o);
      if (sd_bus_message_open_container(m, 'a', "s") < 0) return 0;
      for (const char* i : all) {
        if (sd_bus_message_append(m, "s", i) < 0) return 0;
      }
      return sd_bus_message_close_container(m) >= 0;
    }
    return 0;
  }

  int AnswerComponent(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& member) {
    const AccessibleTree& tree = *o.window->tree;
    uint32_t coords = kCoordScreen;
    if (member == "GetExtents" || member == "GetPosition") {
      if (sd_bus_message_read(call, "u", &coords) < 0) return 0;
      const ControlRect r = ExtentsOf(tree, o.node, coords);
      if (member == "GetPosition") return sd_bus_message_append(m, "ii", r.left, r.top) >= 0;
      return sd_bus_message_append(m, "(iiii)", r.left, r.top, r.width, r.height) >= 0;
    }
    if (member == "GetSize") {
      const ControlRect r = ExtentsOf(tree, o.node, kCoordWindow);
      return sd_bus_message_append(m, "ii", r.width, r.height) >= 0;
    }
    if (member == "Contains") {
      int32_t x = 0, y = 0;
      if (sd_bus_message_read(call, "iiu", &x, &y, &coords) < 0) return 0;
      return sd_bus_message_append(m, "b", Holds(ExtentsOf(tree, o.node, coords), x, y)) >= 0;
    }
    if (member == "GetAccessibleAtPoint") {
      int32_t x = 0, y = 0;
      if (sd_bus_message_read(call, "iiu", &x, &y, &coords) < 0) return 0;
      // The last made child that holds the point lies over the others.
      AccessibleTree::Id found = -1;
      for (AccessibleTree::Id c : tree.At(o.node).children) {
        if (Holds(ExtentsOf(tree, c, coords), x, y)) found = c;
      }
      if (found < 0) return AppendNone(m) >= 0;
      return AppendRef(m, Object{o.window, found}) >= 0;
    }
    if (member == "GetLayer") return sd_bus_message_append(m, "u", o.node == AccessibleTree::kWindow ? kLayerWindow : kLayerWidget) >= 0;
    if (member == "GetMDIZOrder") return sd_bus_message_append(m, "n", static_cast<int16_t>(0)) >= 0;
    if (member == "GetAlpha") return sd_bus_message_append(m, "d", 1.0) >= 0;
    if (member == "GrabFocus") return sd_bus_message_append(m, "b", 0) >= 0;
    return 0;
  }

  int AnswerAction(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& member) {
    int32_t index = 0;
    if (member == "GetActions") return sd_bus_message_append(m, "a(sss)", 1, "click", "", "") >= 0;
    if (sd_bus_message_read(call, "i", &index) < 0) return 0;
    const bool known = index == 0;
    if (member == "GetName" || member == "GetLocalizedName") return sd_bus_message_append(m, "s", known ? "click" : "") >= 0;
    if (member == "GetDescription" || member == "GetKeyBinding") return sd_bus_message_append(m, "s", "") >= 0;
    if (member == "DoAction") {
      if (known) {
        const Window* w = o.window;
        const AccessibleTree::Id node = o.node;
        presses_.push_back([w, node] { w->tree->At(node).hooks.press(); });
      }
      return sd_bus_message_append(m, "b", known ? 1 : 0) >= 0;
    }
    return 0;
  }

  int AnswerText(sd_bus_message* call, sd_bus_message* m, const Object& o, const std::string& member) {
    if (member == "GetText") {
      int32_t start = 0, end = -1;
      if (sd_bus_message_read(call, "ii", &start, &end) < 0) return 0;
      return sd_bus_message_append(m, "s", Characters(NameOf(o), start, end).c_str()) >= 0;
    }
    if (member == "GetCharacterCount") return sd_bus_message_append(m, "i", CharacterCount(NameOf(o))) >= 0;
    return 0;
  }

  // A reader's wish as the registry names it, and as it is matched against events.
  struct Listener {
    std::string bus, event;
    EventName wants;
    static Listener Of(const char* bus, const char* event) { return {bus, event, ParseEventName(event)}; }
  };

  std::string toolkit_, application_;
  sd_bus* session_ = nullptr;
  sd_bus* bus_ = nullptr;
  bool drop_session_ = false;
  bool embed_asked_ = false;
  bool embedded_ = false;
  bool listeners_known_ = false;
  std::string desktop_name_, desktop_path_;
  int32_t id_ = 0;
  int serial_ = 0;
  std::vector<std::unique_ptr<Window>> windows_;  // each where presses and objects can point at it
  std::vector<Listener> listeners_;
  std::vector<std::function<void()>> presses_;
  bool pumping_ = false;
};

}  // namespace

std::unique_ptr<Bridge> Bridge::Start(const std::string& toolkit) {
  auto bridge = std::make_unique<SdBridge>(toolkit);
  if (!bridge->Begin()) return nullptr;
  return bridge;
}

}  // namespace platform::atspi
