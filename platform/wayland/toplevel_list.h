#pragma once
// The toplevel windows a compositor reports through its foreign-toplevel
// list, as one thread learns them and others ask about them: each under its
// handle, with its app id, title and whether it is activated.
//
// The foreground window is the activated one. Each toplevel's state comes in
// a batch of its own, so for a moment two may say they are activated (the
// new one's batch before the old one's): the one activated last counts.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace wl {

struct Toplevel {
  std::string appid;
  std::string title;
  bool activated = false;
  bool child = false;  // a dialog or other window of another toplevel
};

class ToplevelList {
 public:
  // The toplevel's complete state after a batch; a handle not yet listed
  // joins the list.
  void update(WindowHandle handle, const Toplevel& state);
  // The toplevel has closed.
  void remove(WindowHandle handle);
  // The compositor has gone: no toplevel is known any more.
  void clear();

  // The activated toplevel, or kNoWindow.
  WindowHandle foreground() const;
  std::optional<Toplevel> find(WindowHandle handle) const;
  // The toplevels a task bar shows (every one that is no other's child), in
  // the order they were first listed.
  std::vector<WindowHandle> taskbar() const;

 private:
  struct Entry {
    WindowHandle handle;
    Toplevel state;
    std::uint64_t activation;  // when it last became activated; 0 for never
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t activations_ = 0;
};

}  // namespace wl
