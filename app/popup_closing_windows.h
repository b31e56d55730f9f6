#pragma once
// The window system as the engine sees it, with one addition: before a
// window of another program becomes the foreground window, an open popup
// menu of ours closes, so that its keyboard grab ends and what the engine
// types next reaches that window.

#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace wl {

class PopupClosingWindows : public WindowSystem {
 public:
  PopupClosingWindows(WindowSystem& inner, std::function<void()> closepopups)
      : inner_(inner), closepopups_(std::move(closepopups)) {}

  WindowHandle foregroundwindow() override { return inner_.foregroundwindow(); }
  std::optional<ProcessId> windowprocess(WindowHandle window) override {
    return inner_.windowprocess(window);
  }
  std::vector<std::string> windowclass(WindowHandle window) override {
    return inner_.windowclass(window);
  }
  std::string windowappid(WindowHandle window) override { return inner_.windowappid(window); }
  bool setforegroundwindow(WindowHandle window) override {
    if (closepopups_) closepopups_();
    return inner_.setforegroundwindow(window);
  }

 private:
  WindowSystem& inner_;
  std::function<void()> closepopups_;
};

}  // namespace wl
