#include "platform/web/web_events.h"

#include "platform/web/web_page.h"

namespace platform::web {

void EventTable::DeliverQueued() {
  int raw[4] = {};
  while (tellumbra_next_event(raw) != kNoEvent) {
    const PageEvent e{raw[0], raw[1], raw[2], raw[3]};
    if (e.target == 0) {
      // A listener may go while the page's event is handed round: a copy of the list.
      std::vector<int> ids;
      for (const auto& [id, handler] : page_) ids.push_back(id);
      for (const int id : ids) {
        const auto it = page_.find(id);
        if (it != page_.end()) {
          const Handler h = it->second;
          h(e);
        }
      }
    } else if (const auto it = handlers_.find(e.target); it != handlers_.end()) {
      const Handler h = it->second;  // the handler may forget itself
      h(e);
    }
  }
}

}  // namespace platform::web
