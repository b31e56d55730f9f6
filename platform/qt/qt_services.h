#pragma once
// The GUI thread's one-shot timers, and the shell, through Qt.

#include "platform/shell.h"
#include "platform/timers.h"

namespace wl {

class QtTimers : public Timers {
 public:
  using ErrorHandler = std::function<void(const std::string& message)>;
  explicit QtTimers(ErrorHandler onerror) : onerror_(std::move(onerror)) {}
  std::unique_ptr<OneShotTimer> createtimer(int intervalms, std::function<void()> tick) override;

 private:
  ErrorHandler onerror_;
};

class QtShell : public Shell {
 public:
  // A program file is started with its arguments, never through a shell;
  // anything else goes to the desktop's opener.
  void open(const std::string& target, std::span<const std::string> arguments) override;
};

}  // namespace wl
