// The page's event table: who hears what the page queues, also when a handler changes the table.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/web/web_events.h"
#include "platform/web/web_page.h"

namespace {

// The page's queue, as the test fills it.
std::deque<platform::web::PageEvent>& Queue() {
  static std::deque<platform::web::PageEvent> queue;
  return queue;
}

}  // namespace

// The page's side of the one call the table makes.
extern "C" int tellumbra_next_event(int* out) {
  if (Queue().empty()) return platform::web::kNoEvent;
  const platform::web::PageEvent e = Queue().front();
  Queue().pop_front();
  out[0] = e.kind, out[1] = e.target, out[2] = e.a, out[3] = e.b;
  return e.kind;
}

namespace {

using platform::web::EventTable;
using platform::web::PageEvent;

TEST(WebEventTableTest, EachEventGoesToItsTargetAndThePagesToEveryListener) {
  EventTable table;
  std::vector<std::string> heard;
  table.Listen(5, [&](const PageEvent& e) { heard.push_back("5:" + std::to_string(e.kind) + "," + std::to_string(e.a)); });
  table.Listen(-1, [&](const PageEvent&) { heard.push_back("timer"); });
  table.ListenToPage([&](const PageEvent& e) { heard.push_back("page1:" + std::to_string(e.kind)); });
  table.ListenToPage([&](const PageEvent& e) { heard.push_back("page2:" + std::to_string(e.kind)); });
  Queue() = {{platform::web::kClick, 5, 7, 0}, {platform::web::kTimerTick, -1, 0, 0},
             {platform::web::kResized, 0, 0, 0}, {platform::web::kClick, 9, 0, 0}};
  table.DeliverQueued();
  EXPECT_EQ(heard, (std::vector<std::string>{"5:1,7", "timer", "page1:3", "page2:3"})) << "9 has no listener";
  EXPECT_TRUE(Queue().empty());
}

TEST(WebEventTableTest, AHandlerMayForgetItselfOrAnotherWhileEventsAreHandedRound) {
  EventTable table;
  std::vector<std::string> heard;
  int second = 0;
  // The first page listener takes the second away: it hears nothing more.
  const int first = table.ListenToPage([&](const PageEvent&) {
    heard.push_back("first");
    table.ForgetPage(second);
  });
  second = table.ListenToPage([&](const PageEvent&) { heard.push_back("second"); });
  // A target that forgets itself in its handler, which stays alive to its end.
  table.Listen(3, [&, text = std::string("three")](const PageEvent&) {
    table.Forget(3);
    heard.push_back(text);
  });
  Queue() = {{platform::web::kResized, 0, 0, 0}, {platform::web::kClick, 3, 0, 0}, {platform::web::kClick, 3, 0, 0}};
  table.DeliverQueued();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "three"}));
  table.ForgetPage(first);
}

}  // namespace
