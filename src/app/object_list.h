#pragma once

#include <cstdint>
#include <functional>

#include "core/bodies.h"

// The drop-down list of bodies. The user can only pick an entry; each entry carries the object
// code it stands for. Setting the selection from code raises the click notification at once,
// re-entrantly, exactly as a user's choice does.
class ObjectList {
 public:
  struct Entry {
    const char* text;
    uint8_t item;
  };
  static constexpr Entry kEntries[] = {
      {"Select Object", kObjectNone},
      {"---------------------", kObjectNone},
      {"Sun", kObjectSun},
      {"Merury", kObjectMercury},  // spelt so as designed: the list's text is kept as it is
      {"Venus", kObjectVenus},
      {"Earth", kObjectEarth},
      {"Moon", kObjectMoon},
  };
  static constexpr int kCount = sizeof(kEntries) / sizeof(kEntries[0]);
  static constexpr int kSeparator = 1;

  explicit ObjectList(std::function<void()> on_click) : on_click_(std::move(on_click)) {}

  int ListIndex() const { return index_; }  // -1 while nothing is selected
  uint8_t ItemData(int index) const;
  // Selects index (-1 for none); a change runs the click notification before returning.
  void SetListIndex(int index);

 private:
  std::function<void()> on_click_;
  int index_ = -1;
};

// What a click on the list does: the selection's object code becomes the selected body; the
// separator line falls back to "Select Object" (a nested click); no body leaves the detail
// view blank.
void ObjectListClicked(ObjectList& list, uint8_t& selected, const std::function<void()>& paint_detail);
