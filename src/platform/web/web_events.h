#pragma once

// Who hears the page's events: each element's handler by its number, the page's own (target
// 0) by whoever listens to the page, and timers by theirs. One table, the platform's, passed
// to every control it makes.

#include <functional>
#include <map>
#include <vector>

namespace platform::web {

struct PageEvent {
  int kind = 0, target = 0, a = 0, b = 0;
};

class EventTable {
 public:
  using Handler = std::function<void(const PageEvent&)>;
  void Listen(int target, Handler handler) { handlers_[target] = std::move(handler); }
  void Forget(int target) { handlers_.erase(target); }
  // The page's own events, to every listener in turn.
  int ListenToPage(Handler handler) {
    page_[++last_page_] = std::move(handler);
    return last_page_;
  }
  void ForgetPage(int id) { page_.erase(id); }

  // Every event queued now, each to its handler; the table may change under a handler.
  void DeliverQueued();

 private:
  std::map<int, Handler> handlers_;
  std::map<int, Handler> page_;
  int last_page_ = 0;
};

}  // namespace platform::web
