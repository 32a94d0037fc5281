#pragma once

// One window's controls as assistive technology reads them: a tree whose root is the window,
// each node a control with its role, its name and a description, fixed when it is made, and
// what changes (its text, whether it is checked, focused, seen, where it is) read from the
// control itself whenever the tree is looked at. A backend adds a node for each control it
// makes; a bridge to the desktop's accessibility service serves the tree and tells listeners
// what Changes() finds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace platform {

enum class AccessibleRole { kWindow, kPanel, kAnimation, kLabel, kCheckBox, kPushButton, kPicture };

// What a node's control says of itself now. Each is optional: a control that has no text, or
// cannot be checked, leaves it out.
struct AccessibleHooks {
  // Relative to the window's client area; for the window, its client area on the screen, or
  // at 0, 0 where the desktop does not tell a program where its window is.
  std::function<ControlRect()> rect;
  std::function<std::string()> text;
  std::function<bool()> checked;
  std::function<bool()> focused;  // for the window: whether it is the active one
  std::function<bool()> showing;  // false while it cannot be seen (a minimised window)
  // What a click on it does; empty where a click does nothing.
  std::function<void()> press;
};

// A node's changing part, as it was when last read.
struct AccessibleSnapshot {
  std::string text;
  bool checked = false, focused = false, showing = true;
  ControlRect rect;
  bool operator==(const AccessibleSnapshot& o) const {
    return text == o.text && checked == o.checked && focused == o.focused && showing == o.showing &&
           rect == o.rect;
  }
};

// What changed in one node between two readings.
struct AccessibleChange {
  int node = 0;
  // kAdded: a node made since the tree was last read.
  enum Kind { kAdded, kText, kChecked, kFocused, kShowing, kRect } kind = kText;
  AccessibleSnapshot before, after;
};

class AccessibleTree {
 public:
  using Id = int;
  static constexpr Id kWindow = 0;

  struct Node {
    Id parent = -1;
    std::vector<Id> children;
    AccessibleRole role = AccessibleRole::kPanel;
    std::string name, description;
    bool focusable = false;
    const void* key = nullptr;  // the control's address, to find it as a parent
    AccessibleHooks hooks;
  };

  // The window, named by its title; key is the window's own control parent.
  AccessibleTree(const std::string& title, const void* key, AccessibleHooks hooks);

  // A control made in the parent whose key is parent_key (null or the window's for the window
  // itself), after its earlier siblings. The name is the caption or the tooltip it was given.
  Id Add(const void* parent_key, const void* key, AccessibleRole role, const std::string& name,
         bool focusable, AccessibleHooks hooks);
  // Words that say more than the name (the main view's sentence); a name given here replaces
  // the one it was made with.
  void Describe(const void* key, const std::string& name, const std::string& description);
  // A control that is given its click after it was made: from now on it is told as `role`,
  // and a press does what the click does.
  void SetPress(const void* key, AccessibleRole role, std::function<void()> press);

  const Node& At(Id id) const { return nodes_[static_cast<size_t>(id)]; }
  int Size() const { return static_cast<int>(nodes_.size()); }
  // The node of a control, or -1.
  Id Find(const void* key) const;
  int IndexInParent(Id id) const;

  // The node's changing part as its control says it is now, and as it was last read.
  AccessibleSnapshot Read(Id id) const;
  const AccessibleSnapshot& Seen(Id id) const { return seen_[static_cast<size_t>(id)]; }
  // Reads every node, and says what has changed since the last time: the nodes made since
  // then, then the changes of the window and the nodes in the order they were made; a node
  // that lost the focus before the one that took it. A label's name is its text, so a change
  // of text is also one of its name.
  std::vector<AccessibleChange> Changes();

  // The name a reader is told: a label's is its text as last read.
  std::string NameOf(Id id) const;

 private:
  std::vector<Node> nodes_;
  std::vector<AccessibleSnapshot> seen_;
  int reported_ = 1;  // the nodes that the last reading covered
};

// A key as the desktop reported it, for assistive technology that echoes keys or takes its own
// commands from them: an X keysym, the keyboard's X keycode, X's modifier mask, the time in
// milliseconds, the text it types and the keysym's name (told where it types none).
struct KeyReport {
  bool pressed = true;
  uint32_t keysym = 0;
  uint32_t keycode = 0;
  uint32_t modifiers = 0;
  uint32_t time_ms = 0;
  std::string text;
  std::string name;
};

}  // namespace platform
