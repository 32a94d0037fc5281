// The accessibility bus's rules that need no bus: the states a node is told with, the events
// a listener's wish takes in, where a node is in each kind of coordinates, and text by
// characters.

#include "platform/atspi/atspi_protocol.h"

#include <gtest/gtest.h>

namespace platform::atspi {
namespace {

struct Window {
  bool active = true, shown = true, box_focused = true, checked = false;
  int key = 0, frame = 0, box = 0;
  AccessibleTree tree{"Tellumbra", &key, Hooks()};

  AccessibleHooks Hooks() {
    AccessibleHooks h;
    h.rect = [] { return ControlRect{100, 50, 400, 300}; };
    h.focused = [this] { return active; };
    h.showing = [this] { return shown; };
    return h;
  }
  Window() {
    AccessibleHooks f;
    f.rect = [] { return ControlRect{10, 20, 200, 100}; };
    tree.Add(nullptr, &frame, AccessibleRole::kPanel, "", false, f);
    AccessibleHooks b;
    b.rect = [] { return ControlRect{15, 30, 50, 17}; };
    b.focused = [this] { return box_focused; };
    b.checked = [this] { return checked; };
    b.press = [] {};
    tree.Add(&frame, &box, AccessibleRole::kCheckBox, "Orbit", true, b);
    tree.Changes();
  }
};

TEST(AtspiProtocolTest, ACheckBoxIsFocusedOnlyWhileItsWindowIsActiveAndShowingOnlyWhileItIsShown) {
  Window w;
  StateSet s = StatesOf(w.tree, 2);
  for (uint32_t state : {kStateCheckable, kStateFocusable, kStateFocused, kStateShowing, kStateEnabled}) {
    EXPECT_TRUE(s.Has(state)) << state;
  }
  EXPECT_FALSE(s.Has(kStateChecked));
  EXPECT_TRUE(Pressable(w.tree, 2));
  EXPECT_FALSE(Pressable(w.tree, 1));

  w.active = false;
  w.shown = false;
  w.checked = true;
  w.tree.Changes();
  s = StatesOf(w.tree, 2);
  EXPECT_FALSE(s.Has(kStateFocused));
  EXPECT_FALSE(s.Has(kStateShowing));
  EXPECT_TRUE(s.Has(kStateChecked));
  EXPECT_FALSE(StatesOf(w.tree, AccessibleTree::kWindow).Has(kStateActive));
  // The two words: checkable is state 41, in the second.
  EXPECT_NE(s.high & (1u << (kStateCheckable - 32)), 0u);
}

TEST(AtspiProtocolTest, ExtentsInEachKindOfCoordinates) {
  Window w;
  struct Case {
    int node;
    uint32_t coords;
    ControlRect expected;
  } cases[] = {
      {2, kCoordScreen, {115, 80, 50, 17}},
      {2, kCoordWindow, {15, 30, 50, 17}},
      {2, kCoordParent, {5, 10, 50, 17}},
      {1, kCoordParent, {10, 20, 200, 100}},  // the window's own children: as in the window
      {0, kCoordScreen, {100, 50, 400, 300}},
      {0, kCoordWindow, {0, 0, 400, 300}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtentsOf(w.tree, c.node, c.coords), c.expected) << c.node << " in " << c.coords;
  }
}

TEST(AtspiProtocolTest, AListenerGetsTheEventsItsWishNames) {
  struct Case {
    const char* listened;
    const char* event;
    bool wanted;
  } cases[] = {
      {"object:state-changed:focused", "object:state-changed:focused", true},
      {"object:state-changed:focused", "object:state-changed:checked", false},
      {"Object:StateChanged:", "object:state-changed:checked", true},
      {"object:", "object:text-changed:insert", true},
      {"object:text-changed", "object:text-changed:insert", true},
      {"object:text-changed:insert:system", "object:text-changed:insert", true},
      {"focus:", "focus::", true},
      {"focus:", "object:state-changed:focused", false},
      {"window:activate", "window:deactivate:", false},
      {"all", "window:activate:", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wants(ParseEventName(c.listened), ParseEventName(c.event)), c.wanted) << c.listened << " / " << c.event;
  }
}

TEST(AtspiProtocolTest, TextIsCountedAndCutInCharactersNotBytes) {
  const std::string text = "Grüße";  // 5 characters, 7 bytes
  EXPECT_EQ(CharacterCount(text), 5);
  EXPECT_EQ(Characters(text, 0, -1), text);
  EXPECT_EQ(Characters(text, 2, 4), "üß");
  EXPECT_EQ(Characters(text, 3, 99), "ße");
  EXPECT_EQ(Characters(text, 4, 2), "");
}

}  // namespace
}  // namespace platform::atspi
