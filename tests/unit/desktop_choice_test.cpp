// Which desktop the program takes: the order the hints give and every reason when none serves,
// on a table of stand-in desktops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "null_platform.h"
#include "platform/desktop.h"

namespace {

using platform::DesktopEntry;
using platform::DesktopHints;

std::string Names(const std::vector<const DesktopEntry*>& order) {
  std::string names;
  for (const DesktopEntry* e : order) names += (names.empty() ? "" : " ") + std::string(e->name);
  return names;
}

const std::vector<DesktopEntry>& Table() {
  static const std::vector<DesktopEntry> table{
      {"wayland", "wayland", "WAYLAND_DISPLAY", [] { return std::string("no compositor"); },
       [](std::string*) -> std::unique_ptr<platform::Platform> { return nullptr; }},
      {"x11", "x11", nullptr, nullptr,
       [](std::string* failure) -> std::unique_ptr<platform::Platform> {
         *failure = "no X server";
         return nullptr;
       }},
  };
  return table;
}

TEST(DesktopChoiceTest, HintsGiveTheOrder) {
  const struct {
    DesktopHints hints;
    const char* order;
  } cases[] = {
      {{"", "", {}}, "x11"},                                   // no compositor named: X11 alone
      {{"", "", {"WAYLAND_DISPLAY"}}, "wayland x11"},          // a compositor named: it first
      {{"", "wayland", {"WAYLAND_DISPLAY"}}, "wayland x11"},
      {{"", "x11", {"WAYLAND_DISPLAY"}}, "x11 wayland"},       // an X session that also names one
      {{"", "tty", {"WAYLAND_DISPLAY"}}, "wayland x11"},
      {{"wayland", "", {}}, "wayland"},                        // forced: that one alone, named or not
      {{"x11", "wayland", {"WAYLAND_DISPLAY"}}, "x11"},
  };
  for (const auto& c : cases) {
    std::string failure;
    EXPECT_EQ(Names(platform::DesktopOrder(Table(), c.hints, &failure)), c.order)
        << "forced '" << c.hints.forced << "', session '" << c.hints.session_type << "'";
    EXPECT_EQ(failure, "");
  }
}

TEST(DesktopChoiceTest, AnUnknownForcedNameIsRefusedWithTheNames) {
  std::string failure;
  EXPECT_TRUE(platform::DesktopOrder(Table(), {"mir", "", {}}, &failure).empty());
  EXPECT_EQ(failure, "TELLUMBRA_DESKTOP is \"mir\", which names none of wayland, x11");
  EXPECT_EQ(platform::OpenFirstDesktop(Table(), {"mir", "", {}}, &failure), nullptr);
  EXPECT_EQ(failure, "TELLUMBRA_DESKTOP is \"mir\", which names none of wayland, x11");
}

TEST(DesktopChoiceTest, WhenNoneServesEveryReasonIsGivenAndAProbeSparesTheOpening) {
  std::string failure;
  EXPECT_EQ(platform::OpenFirstDesktop(Table(), {"", "", {"WAYLAND_DISPLAY"}}, &failure), nullptr);
  EXPECT_EQ(failure, "no compositor, and no X server");
  EXPECT_EQ(platform::OpenFirstDesktop(Table(), {"", "", {}}, &failure), nullptr);
  EXPECT_EQ(failure, "no X server");
}

TEST(DesktopChoiceTest, TheFirstThatServesIsTaken) {
  int opened = 0;
  static int* counter = nullptr;
  counter = &opened;
  const std::vector<DesktopEntry> table{
      {"first", nullptr, nullptr, nullptr,
       [](std::string*) -> std::unique_ptr<platform::Platform> {
         ++*counter;
         return std::make_unique<null_platform::NullPlatform>();
       }},
      {"second", nullptr, nullptr, nullptr,
       [](std::string*) -> std::unique_ptr<platform::Platform> {
         ADD_FAILURE() << "opened after one served";
         return nullptr;
       }},
  };
  std::string failure;
  EXPECT_NE(platform::OpenFirstDesktop(table, {}, &failure), nullptr);
  EXPECT_EQ(opened, 1);
}

}  // namespace
