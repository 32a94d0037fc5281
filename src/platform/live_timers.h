#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// The timers a loop of the program's own keeps (Wayland's, the in-memory desktop's): the live
// ones in the order they were made, each leaving the list when it is destroyed, and one round
// of ticks in which a tick may destroy any timer, itself included: only those still alive run.
template <typename Timer>
class LiveTimers {
 public:
  void Add(Timer* timer) { live_.push_back(timer); }
  void Remove(Timer* timer) { live_.erase(std::remove(live_.begin(), live_.end(), timer), live_.end()); }
  const std::vector<Timer*>& All() const { return live_; }

  // `each(timer)` for every timer alive at the start of the round and still alive when its
  // turn comes.
  template <typename Each>
  void Round(Each&& each) {
    const std::vector<Timer*> round = live_;
    for (Timer* timer : round) {
      if (std::find(live_.begin(), live_.end(), timer) != live_.end()) each(*timer);
    }
  }

 private:
  std::vector<Timer*> live_;
};

}  // namespace platform
