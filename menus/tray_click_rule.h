#pragma once
// The tray icon's own click rule: a release of the left or middle button
// starts a 250 ms wait (`Timer2`); a second release within it is a double
// click, otherwise the wait ends in a single click. A right release acts at
// once and never touches a pending click. The toolkit's idea of a double
// click plays no part.

#include <functional>
#include <memory>

#include "platform/timers.h"

namespace wl {

inline constexpr int kTrayClickInterval = 250;

// The three tray actions, numbered as the options' lists order them.
enum class TrayAction : int { EnableDisable = 0, ShowWindow = 1, ShowTrayMenu = 2 };

enum class TrayButton { Left, Middle, Right };

class TrayClickRule {
 public:
  // `perform` gets the chosen action's number for the kind of click:
  // "Single click", "Double click" or "Right click".
  struct Choices {
    std::function<int()> singleclick;
    std::function<int()> doubleclick;
    std::function<int()> rightclick;
  };
  TrayClickRule(Timers& timers, Choices choices, std::function<void(int action)> perform);

  void released(TrayButton button);
  bool clickpending() const { return clickpending_; }

 private:
  void Timer2Timer();

  Choices choices_;
  std::function<void(int)> perform_;
  std::unique_ptr<OneShotTimer> Timer2;
  bool clickpending_ = false;
};

}  // namespace wl
