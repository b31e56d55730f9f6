#pragma once
// One-shot timers of the GUI thread.

#include <functional>
#include <memory>

namespace wl {

class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;

  // Starts the timer: its tick comes one interval later, on the GUI thread,
  // after the handler that is running has returned. Starting a running timer
  // changes nothing: the first tick stays where it was.
  virtual void start() = 0;
  // A stopped timer does not tick; stopping a stopped timer changes nothing.
  virtual void stop() = 0;
  virtual bool running() const = 0;
};

class Timers {
 public:
  virtual ~Timers() = default;

  // A stopped timer that calls `tick` once per start; the timer stops itself
  // before `tick` runs, so `tick` may start it again. An exception that
  // escapes `tick` goes to the program's general error handler.
  virtual std::unique_ptr<OneShotTimer> createtimer(int intervalms, std::function<void()> tick) = 0;
};

}  // namespace wl
