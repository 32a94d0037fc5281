#include "app/object_list.h"

uint8_t ObjectList::ItemData(int index) const {
  return index >= 0 && index < kCount ? kEntries[index].item : uint8_t{kObjectNone};
}

void ObjectList::SetListIndex(int index) {
  if (index < -1 || index >= kCount || index == index_) return;
  index_ = index;
  if (on_click_) on_click_();
}

void ObjectListClicked(ObjectList& list, uint8_t& selected, const std::function<void()>& paint_detail) {
  selected = list.ItemData(list.ListIndex());
  if (list.ListIndex() == ObjectList::kSeparator) list.SetListIndex(0);
  if (selected == kObjectNone && paint_detail) paint_detail();
}
