#pragma once
// The program's clock on every thread: milliseconds of the steady clock, and
// pauses that block the thread that asks for them (on the GUI thread, queued
// key events wait meanwhile and the clipboard thread goes on answering).

#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace wl {

class SteadyClock : public Clock {
 public:
  std::int64_t tickcount() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void sleep(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

}  // namespace wl
