#include "platform/atspi/atspi_protocol.h"

#include <algorithm>
#include <cctype>

namespace platform::atspi {

RoleName RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kWindow: return {kRoleFrame, "frame"};
    case AccessibleRole::kPanel: return {kRolePanel, "panel"};
    case AccessibleRole::kAnimation: return {kRoleAnimation, "animation"};
    case AccessibleRole::kLabel: return {kRoleLabel, "label"};
    case AccessibleRole::kCheckBox: return {kRoleCheckBox, "check box"};
    case AccessibleRole::kPushButton: return {kRolePushButton, "push button"};
    case AccessibleRole::kPicture: return {kRoleImage, "image"};
  }
  return {kRolePanel, "panel"};
}

StateSet StatesOf(const AccessibleTree& tree, AccessibleTree::Id id) {
  const AccessibleTree::Node& node = tree.At(id);
  const AccessibleSnapshot& window = tree.Seen(AccessibleTree::kWindow);
  const AccessibleSnapshot& seen = tree.Seen(id);
  StateSet s;
  s.Add(kStateEnabled);
  s.Add(kStateSensitive);
  s.Add(kStateVisible);
  // Seen only while its window is: a minimised window's controls are not on the screen.
  if (window.showing && seen.showing) s.Add(kStateShowing);
  if (node.role == AccessibleRole::kWindow) {
    s.Add(kStateResizable);
    if (window.focused) s.Add(kStateActive);
    return s;
  }
  if (node.focusable) s.Add(kStateFocusable);
  // A control has the keyboard's focus only while its window has it.
  if (node.focusable && seen.focused && window.focused) s.Add(kStateFocused);
  if (node.role == AccessibleRole::kCheckBox) {
    s.Add(kStateCheckable);
    if (seen.checked) s.Add(kStateChecked);
  }
  return s;
}

bool Pressable(const AccessibleTree& tree, AccessibleTree::Id id) {
  return static_cast<bool>(tree.At(id).hooks.press);
}

namespace {

std::string Normalised(std::string part) {
  part.erase(std::remove(part.begin(), part.end(), '-'), part.end());
  std::transform(part.begin(), part.end(), part.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return part;
}

}  // namespace

EventName ParseEventName(const std::string& listened) {
  EventName name;
  std::string* parts[] = {&name.klass, &name.major, &name.minor};
  size_t start = 0;
  for (int i = 0; i < 3 && start <= listened.size(); ++i) {
    // Each part ends at the next colon: a minor "insert:system" is "insert".
    const size_t end = listened.find(':', start);
    *parts[i] = Normalised(listened.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return name;
}

bool Wants(const EventName& listened, const EventName& event) {
  const auto part = [](const std::string& wish, const std::string& is) { return wish.empty() || wish == is; };
  // "all" and an empty class ask for everything.
  if (listened.klass == "all" || listened.klass.empty()) return true;
  return part(listened.klass, event.klass) && part(listened.major, event.major) && part(listened.minor, event.minor);
}

ControlRect ExtentsOf(const AccessibleTree& tree, AccessibleTree::Id id, uint32_t coord_type) {
  const ControlRect window = tree.Seen(AccessibleTree::kWindow).rect;
  if (id == AccessibleTree::kWindow) {
    if (coord_type == kCoordScreen || coord_type == kCoordParent) return window;
    return {0, 0, window.width, window.height};
  }
  ControlRect r = tree.Seen(id).rect;
  if (coord_type == kCoordScreen) {
    r.left += window.left;
    r.top += window.top;
  } else if (coord_type == kCoordParent) {
    const AccessibleTree::Id parent = tree.At(id).parent;
    if (parent != AccessibleTree::kWindow) {
      const ControlRect p = tree.Seen(parent).rect;
      r.left -= p.left;
      r.top -= p.top;
    }
  }
  return r;
}

namespace {

// Where each character starts in a UTF-8 text, and the text's end.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

int CharacterCount(const std::string& text) { return static_cast<int>(CharacterStarts(text).size()) - 1; }

std::string Characters(const std::string& text, int start, int end) {
  const std::vector<size_t> starts = CharacterStarts(text);
  const int count = static_cast<int>(starts.size()) - 1;
  if (end < 0 || end > count) end = count;
  start = std::clamp(start, 0, end);
  return text.substr(starts[static_cast<size_t>(start)], starts[static_cast<size_t>(end)] - starts[static_cast<size_t>(start)]);
}

}  // namespace platform::atspi
