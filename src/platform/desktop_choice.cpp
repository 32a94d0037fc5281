#include <algorithm>
#include <cstdlib>

#include "platform/desktop.h"

namespace platform {

DesktopHints HintsFromEnvironment(const std::vector<DesktopEntry>& table) {
  auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  DesktopHints hints{value("TELLUMBRA_DESKTOP"), value("XDG_SESSION_TYPE"), {}};
  for (const DesktopEntry& entry : table) {
    if (entry.needs_variable && !value(entry.needs_variable).empty()) hints.variables_set.push_back(entry.needs_variable);
  }
  return hints;
}

std::vector<const DesktopEntry*> DesktopOrder(const std::vector<DesktopEntry>& table, const DesktopHints& hints,
                                              std::string* failure) {
  std::vector<const DesktopEntry*> order;
  if (!hints.forced.empty()) {
    std::string names;
    for (const DesktopEntry& entry : table) {
      if (entry.name == hints.forced) return {&entry};
      names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    if (failure) *failure = "TELLUMBRA_DESKTOP is \"" + hints.forced + "\", which names none of " + names;
    return {};
  }
  for (const DesktopEntry& entry : table) {
    const bool named = !entry.needs_variable || std::find(hints.variables_set.begin(), hints.variables_set.end(),
                                                          entry.needs_variable) != hints.variables_set.end();
    if (named) order.push_back(&entry);
  }
  // The session's own desktop first; the rest keep the table's order.
  std::stable_partition(order.begin(), order.end(), [&](const DesktopEntry* e) {
    return e->session_type && !hints.session_type.empty() && hints.session_type == e->session_type;
  });
  return order;
}

std::unique_ptr<Platform> OpenFirstDesktop(const std::vector<DesktopEntry>& table, const DesktopHints& hints,
                                      std::string* failure) {
  std::string reasons;
  const std::vector<const DesktopEntry*> order = DesktopOrder(table, hints, &reasons);
  for (const DesktopEntry* entry : order) {
    std::string why = entry->probe ? entry->probe() : std::string();
    if (why.empty()) {
      if (std::unique_ptr<Platform> desktop = entry->open(&why)) return desktop;
      if (why.empty()) why = std::string("the ") + entry->name + " desktop could not be opened";
    }
    reasons += (reasons.empty() ? "" : ", and ") + why;
  }
  if (failure) *failure = reasons.empty() ? "no desktop of this build can serve here" : reasons;
  return nullptr;
}

std::unique_ptr<Platform> OpenPlatform(std::string* failure) {
  return OpenFirstDesktop(Desktops(), HintsFromEnvironment(Desktops()), failure);
}

}  // namespace platform
