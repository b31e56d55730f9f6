#pragma once
// The window list the Wayland backend answers with, and what its focusing
// a window means for the input method: the field the user types in is about
// to change, and what it takes is known only once the compositor has told
// the input method of the newly focused program (InputMethodSession::
// focusmoving).

#include "platform/wayland/input_method_session.h"
#include "platform/windows.h"

namespace wl {

class FocusHandOver : public WindowSystem {
 public:
  FocusHandOver(WindowSystem& windows, InputMethodSession& session)
      : windows_(&windows), session_(session) {}

  // Answers with `windows` from now on.
  void follow(WindowSystem& windows) { windows_ = &windows; }

  WindowHandle foregroundwindow() override { return windows_->foregroundwindow(); }
  std::optional<ProcessId> windowprocess(WindowHandle window) override {
    return windows_->windowprocess(window);
  }
  std::vector<std::string> windowclass(WindowHandle window) override {
    return windows_->windowclass(window);
  }
  std::string windowappid(WindowHandle window) override { return windows_->windowappid(window); }
  bool setforegroundwindow(WindowHandle window) override;

 private:
  WindowSystem* windows_;
  InputMethodSession& session_;
};

}  // namespace wl
