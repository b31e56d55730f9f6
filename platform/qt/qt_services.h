#pragma once
// The GUI thread's clock and one-shot timers, and the shell, through Qt.

#include "platform/clock.h"
#include "platform/shell.h"
#include "platform/timers.h"

namespace wl {

class QtClock : public Clock {
 public:
  std::int64_t tickcount() override;
  // Blocks the GUI thread: queued key events wait, the clipboard thread answers.
  void sleep(int milliseconds) override;
};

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
