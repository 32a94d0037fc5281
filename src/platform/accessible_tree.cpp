#include "platform/accessible_tree.h"

namespace platform {

AccessibleTree::AccessibleTree(const std::string& title, const void* key, AccessibleHooks hooks) {
  Node window;
  window.role = AccessibleRole::kWindow;
  window.name = title;
  window.key = key;
  window.hooks = std::move(hooks);
  nodes_.push_back(std::move(window));
  // Not read yet: the window that owns the tree is still being made.
  seen_.emplace_back();
}

AccessibleTree::Id AccessibleTree::Add(const void* parent_key, const void* key, AccessibleRole role,
                                       const std::string& name, bool focusable, AccessibleHooks hooks) {
  Id parent = parent_key ? Find(parent_key) : kWindow;
  if (parent < 0) parent = kWindow;
  Node node;
  node.parent = parent;
  node.role = role;
  node.name = name;
  node.focusable = focusable;
  node.key = key;
  node.hooks = std::move(hooks);
  const Id id = Size();
  nodes_.push_back(std::move(node));
  nodes_[static_cast<size_t>(parent)].children.push_back(id);
  seen_.push_back(Read(id));
  return id;
}

void AccessibleTree::Describe(const void* key, const std::string& name, const std::string& description) {
  const Id id = Find(key);
  if (id < 0) return;
  Node& node = nodes_[static_cast<size_t>(id)];
  if (!name.empty()) node.name = name;
  node.description = description;
}

void AccessibleTree::SetPress(const void* key, AccessibleRole role, std::function<void()> press) {
  const Id id = Find(key);
  if (id < 0) return;
  Node& node = nodes_[static_cast<size_t>(id)];
  node.role = role;
  node.hooks.press = std::move(press);
}

AccessibleTree::Id AccessibleTree::Find(const void* key) const {
  for (Id id = 0; id < Size(); ++id) {
    if (nodes_[static_cast<size_t>(id)].key == key) return id;
  }
  return -1;
}

int AccessibleTree::IndexInParent(Id id) const {
  const Node& node = At(id);
  if (node.parent < 0) return -1;
  const std::vector<Id>& siblings = At(node.parent).children;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == id) return static_cast<int>(i);
  }
  return -1;
}

AccessibleSnapshot AccessibleTree::Read(Id id) const {
  const AccessibleHooks& h = At(id).hooks;
  AccessibleSnapshot s;
  if (h.text) s.text = h.text();
  if (h.checked) s.checked = h.checked();
  if (h.focused) s.focused = h.focused();
  if (h.showing) s.showing = h.showing();
  if (h.rect) s.rect = h.rect();
  return s;
}

std::vector<AccessibleChange> AccessibleTree::Changes() {
  std::vector<AccessibleChange> changes, gains;
  for (Id id = reported_; id < Size(); ++id) {
    AccessibleChange added;
    added.node = id;
    added.kind = AccessibleChange::kAdded;
    added.after = seen_[static_cast<size_t>(id)];
    changes.push_back(std::move(added));
  }
  reported_ = Size();
  for (Id id = 0; id < Size(); ++id) {
    const AccessibleSnapshot before = seen_[static_cast<size_t>(id)];
    const AccessibleSnapshot after = Read(id);
    if (after == before) continue;
    seen_[static_cast<size_t>(id)] = after;
    const auto add = [&](AccessibleChange::Kind kind) {
      (kind == AccessibleChange::kFocused && after.focused ? gains : changes).push_back({id, kind, before, after});
    };
    if (after.text != before.text) add(AccessibleChange::kText);
    if (after.checked != before.checked) add(AccessibleChange::kChecked);
    if (after.showing != before.showing) add(AccessibleChange::kShowing);
    if (!(after.rect == before.rect)) add(AccessibleChange::kRect);
    if (after.focused != before.focused) add(AccessibleChange::kFocused);
  }
  changes.insert(changes.end(), gains.begin(), gains.end());
  return changes;
}

std::string AccessibleTree::NameOf(Id id) const {
  const Node& node = At(id);
  // As last read, so that what a reader is told agrees with the changes it was sent.
  if (node.role == AccessibleRole::kLabel && node.hooks.text) return seen_[static_cast<size_t>(id)].text;
  return node.name;
}

}  // namespace platform
