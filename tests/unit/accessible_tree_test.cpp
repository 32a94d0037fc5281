// The window's tree as assistive technology reads it: what its readings say has changed, and
// in what order.

#include "platform/accessible_tree.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Controls whose state the test sets by hand: the tree reads them through its hooks.
struct Fixture {
  std::string text = "FPS  60";
  bool checked = false, box_focused = true, button_focused = false, active = true;
  int window_key = 0, pane = 0, label = 0, box = 0, button = 0;

  AccessibleTree tree{"Tellumbra", &window_key, Hooks(nullptr, nullptr, &active)};

  AccessibleHooks Hooks(std::string* t, bool* c, bool* f) {
    AccessibleHooks h;
    if (t) h.text = [t] { return *t; };
    if (c) h.checked = [c] { return *c; };
    if (f) h.focused = [f] { return *f; };
    return h;
  }
  Fixture() {
    tree.Add(nullptr, &pane, AccessibleRole::kAnimation, "", false, {});
    tree.Add(&pane, &label, AccessibleRole::kLabel, "122", false, Hooks(&text, nullptr, nullptr));
    tree.Add(&pane, &box, AccessibleRole::kCheckBox, "Orbit", true, Hooks(nullptr, &checked, &box_focused));
    tree.Add(&pane, &button, AccessibleRole::kPushButton, "Command1", true, Hooks(nullptr, nullptr, &button_focused));
  }
};

std::vector<std::pair<int, AccessibleChange::Kind>> KindsOf(const std::vector<AccessibleChange>& changes) {
  std::vector<std::pair<int, AccessibleChange::Kind>> kinds;
  for (const AccessibleChange& c : changes) kinds.emplace_back(c.node, c.kind);
  return kinds;
}

TEST(AccessibleTreeTest, ControlsHangUnderTheParentTheyWereMadeIn) {
  Fixture f;
  EXPECT_EQ(f.tree.At(AccessibleTree::kWindow).children, std::vector<int>{1});
  EXPECT_EQ(f.tree.At(1).children, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(f.tree.IndexInParent(3), 1);
  EXPECT_EQ(f.tree.Find(&f.box), 3);
  f.tree.Describe(&f.pane, "Sonne, Erde und Mond", "Ein Satz.");
  EXPECT_EQ(f.tree.At(1).name, "Sonne, Erde und Mond");
  EXPECT_EQ(f.tree.At(1).description, "Ein Satz.");
}

TEST(AccessibleTreeTest, AReadingReportsNewNodesThenWhatChangedAndThenNothing) {
  Fixture f;
  EXPECT_EQ(KindsOf(f.tree.Changes()), (std::vector<std::pair<int, AccessibleChange::Kind>>{
                                           {1, AccessibleChange::kAdded},
                                           {2, AccessibleChange::kAdded},
                                           {3, AccessibleChange::kAdded},
                                           {4, AccessibleChange::kAdded},
                                           {0, AccessibleChange::kFocused}}));
  EXPECT_TRUE(f.tree.Changes().empty());

  f.text = "FPS  59";
  f.checked = true;
  const std::vector<AccessibleChange> changes = f.tree.Changes();
  ASSERT_EQ(KindsOf(changes), (std::vector<std::pair<int, AccessibleChange::Kind>>{
                                  {2, AccessibleChange::kText}, {3, AccessibleChange::kChecked}}));
  EXPECT_EQ(changes[0].before.text, "FPS  60");
  EXPECT_EQ(changes[0].after.text, "FPS  59");
  // A label is named by its text as last read.
  EXPECT_EQ(f.tree.NameOf(2), "FPS  59");
  f.text = "FPS  58";
  EXPECT_EQ(f.tree.NameOf(2), "FPS  59");
}

TEST(AccessibleTreeTest, TheFocusLeavesOneControlBeforeItComesToTheNext) {
  Fixture f;
  f.tree.Changes();
  // The later-made control takes the focus from an earlier one, and the other way round.
  f.box_focused = false;
  f.button_focused = true;
  EXPECT_EQ(KindsOf(f.tree.Changes()), (std::vector<std::pair<int, AccessibleChange::Kind>>{
                                           {3, AccessibleChange::kFocused}, {4, AccessibleChange::kFocused}}));
  f.box_focused = true;
  f.button_focused = false;
  const std::vector<AccessibleChange> back = f.tree.Changes();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].node, 4);
  EXPECT_FALSE(back[0].after.focused);
  EXPECT_EQ(back[1].node, 3);
  EXPECT_TRUE(back[1].after.focused);
}

TEST(AccessibleTreeTest, AClickGivenLaterMakesAPictureAButton) {
  Fixture f;
  int picture = 0, pressed = 0;
  f.tree.Add(&f.pane, &picture, AccessibleRole::kPicture, "Vollbild", false, {});
  const int id = f.tree.Find(&picture);
  EXPECT_FALSE(f.tree.At(id).hooks.press);
  f.tree.SetPress(&picture, AccessibleRole::kPushButton, [&pressed] { ++pressed; });
  EXPECT_EQ(f.tree.At(id).role, AccessibleRole::kPushButton);
  f.tree.At(id).hooks.press();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace platform
