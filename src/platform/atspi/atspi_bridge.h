#pragma once

// The program on the Linux accessibility bus (AT-SPI over D-Bus), for the desktops that have
// no toolkit to put it there: the windows' trees of controls served as accessible objects, the
// changes the trees show sent as events, and keys passed on to the registry. Screen readers
// find the program, read its controls and press them.
//
// Nothing waits on the bus: the bridge connects, registers and answers from the desktop's own
// loop, through one file descriptor that the loop watches and Pump() after each wake-up.
// Without a session bus, or without an accessibility bus on it, the bridge is not made, or
// stays silent.

#include <memory>
#include <string>

#include "platform/accessible_tree.h"

namespace platform::atspi {

class Bridge {
 public:
  // Starts to connect, or null where there is no session bus to ask. toolkit: the name that
  // readers are told the program's controls come from.
  static std::unique_ptr<Bridge> Start(const std::string& toolkit);
  virtual ~Bridge() = default;

  // A window's tree, served from now until it is taken away; the first window names the
  // application. The tree is read on each Pump.
  virtual void AddWindow(AccessibleTree& tree, const std::string& application) = 0;
  virtual void RemoveWindow(AccessibleTree& tree) = 0;

  // The descriptor to watch, -1 for none; and whether the loop should wake when it can be
  // written as well as read. Either may change on each Pump.
  virtual int Fd() const = 0;
  virtual bool WantsWrite() const = 0;

  // Handles what came from the bus, sends what changed in the trees, and then runs the
  // presses that readers asked for, as a click on the control would. Called again from inside
  // a press (its handler running the loop), it does nothing.
  virtual void Pump() = 0;

  // A key the program was given, for readers that echo keys or take commands from them.
  virtual void ForwardKey(const KeyReport& key) = 0;
};

}  // namespace platform::atspi
