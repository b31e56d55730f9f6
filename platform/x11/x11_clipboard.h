#pragma once
// The CLIPBOARD selection, served from a thread of its own on a connection of
// its own: other programs that paste ask the owner for the text, and this
// thread answers them also while the GUI thread sleeps inside an expansion.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/clipboard.h"

namespace wl {

class X11Clipboard : public Clipboard {
 public:
  X11Clipboard();
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::optional<std::string> text() override;
  void settext(std::string_view text) override;
  void setfetchobserver(FetchObserver observer) override;

 private:
  class Owner;  // the thread's side: X connection, window, owned text
  // Runs `job` on the clipboard thread and waits for it.
  void onthread(const std::function<void(Owner&)>& job);
  void run();

  std::unique_ptr<Owner> owner_;
  int wakefd_ = -1;
  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace wl
