#pragma once

// AT-SPI's names and numbers on D-Bus, as at-spi2-core 2.46 and the readers on it use them,
// and the rules that do not need the bus: which role and states a node is told as, and whether
// a listener the registry names wants an event.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/accessible_tree.h"

namespace platform::atspi {

inline constexpr char kRegistryName[] = "org.a11y.atspi.Registry";
inline constexpr char kRegistryPath[] = "/org/a11y/atspi/registry";
inline constexpr char kKeysPath[] = "/org/a11y/atspi/registry/deviceeventcontroller";
inline constexpr char kObjectsPrefix[] = "/org/a11y/atspi/accessible";
inline constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char kNullPath[] = "/org/a11y/atspi/null";
inline constexpr char kCachePath[] = "/org/a11y/atspi/cache";

inline constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
inline constexpr char kApplication[] = "org.a11y.atspi.Application";
inline constexpr char kComponent[] = "org.a11y.atspi.Component";
inline constexpr char kAction[] = "org.a11y.atspi.Action";
inline constexpr char kText[] = "org.a11y.atspi.Text";
inline constexpr char kCache[] = "org.a11y.atspi.Cache";
inline constexpr char kSocket[] = "org.a11y.atspi.Socket";
inline constexpr char kRegistry[] = "org.a11y.atspi.Registry";
inline constexpr char kKeys[] = "org.a11y.atspi.DeviceEventController";
inline constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// A cache item, which readers ask for first; the program sends none, so each object is read
// when it is needed.
inline constexpr char kCacheItem[] = "((so)(so)(so)iiassusau)";
// A key for the registry, as the registry reads it (its XML says (uiuuisb)).
inline constexpr char kKeyEvent[] = "(uinnisb)";

// Roles and states by AT-SPI's numbers.
enum : uint32_t {
  kRoleAnimation = 3,
  kRoleCheckBox = 7,
  kRoleFrame = 23,
  kRoleImage = 27,
  kRoleLabel = 29,
  kRolePanel = 39,
  kRolePushButton = 43,
  kRoleApplication = 75,
};
enum : uint32_t {
  kStateActive = 1,
  kStateChecked = 4,
  kStateEnabled = 8,
  kStateFocusable = 11,
  kStateFocused = 12,
  kStateResizable = 21,
  kStateSensitive = 24,
  kStateShowing = 25,
  kStateVisible = 30,
  kStateCheckable = 41,
};
// Where GetExtents' rectangle is measured from.
enum : uint32_t { kCoordScreen = 0, kCoordWindow = 1, kCoordParent = 2 };
// Component layers: a window's, and a control's.
enum : uint32_t { kLayerWidget = 3, kLayerWindow = 7 };

struct RoleName {
  uint32_t number;
  const char* name;
};
RoleName RoleOf(AccessibleRole role);

// The states of a node, as AT-SPI's two words of bits.
struct StateSet {
  uint32_t low = 0, high = 0;
  void Add(uint32_t state) { (state < 32 ? low : high) |= 1u << (state % 32); }
  bool Has(uint32_t state) const { return ((state < 32 ? low : high) >> (state % 32)) & 1u; }
};
StateSet StatesOf(const AccessibleTree& tree, AccessibleTree::Id id);

// The actions a node offers: "click" where it can be pressed.
bool Pressable(const AccessibleTree& tree, AccessibleTree::Id id);

// An event's name as the registry names listeners' wishes ("object:state-changed:focused",
// "focus:", "object:"): its parts in lower case without dashes.
struct EventName {
  std::string klass, major, minor;
};
EventName ParseEventName(const std::string& listened);
// Whether a listener who asked for `listened` wants `event`: each part it names is the
// event's.
bool Wants(const EventName& listened, const EventName& event);

// A node's rectangle in the coordinates a reader asks for.
ControlRect ExtentsOf(const AccessibleTree& tree, AccessibleTree::Id id, uint32_t coord_type);

// A UTF-8 text's characters from start to end (end -1 for the rest), and their number.
std::string Characters(const std::string& text, int start, int end);
int CharacterCount(const std::string& text);

}  // namespace platform::atspi
