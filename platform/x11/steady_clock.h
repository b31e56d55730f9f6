#pragma once
// Milliseconds of the steady clock, for threads other than the GUI thread
// (the clipboard's): a Clock whose sleep is never asked for there.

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
