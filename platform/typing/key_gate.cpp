#include "platform/typing/key_gate.h"

#include <algorithm>

namespace wl {

void KeyGate::arrive(const GrabEvent& event, bool enginewaits, Clock::time_point now) {
  if (idle()) {
    forward_(event);
    if (enginewaits) waitfor(event, now);
    return;
  }
  kept_.push_back({event, enginewaits});
}

void KeyGate::waitfor(const GrabEvent& press, Clock::time_point now) {
  waitingfor_ = Press{press.key, press.time};
  since_ = now;
}

void KeyGate::actionkeyhandled(std::uint32_t key, std::uint32_t time, Clock::time_point now) {
  const Press press{key, time};
  ranout_.handled(time);
  if (waitingfor_ == press) {
    waitingfor_.reset();
    if (!holding_) flushkept(now);
    return;
  }
  // A press still waiting here: it goes on without a wait when its turn comes.
  const bool kept = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) {
    return k.enginewaits && Press{k.event.key, k.event.time} == press;
  });
  if (kept) handledahead_.push_back(press);
}

bool KeyGate::hold(Clock::time_point now) {
  late_ = ranout_.late(now);
  if (late_) return false;
  holding_ = true;
  since_ = now;
  return true;
}

void KeyGate::release(Clock::time_point now) {
  late_ = false;
  if (!holding_) return;
  holding_ = false;
  // The press that started the expansion is done with after the hold.
  since_ = now;
  if (!waitingfor_) flushkept(now);
}

void KeyGate::flushkept(Clock::time_point now) {
  while (!kept_.empty()) {
    const Kept next = kept_.front();
    kept_.pop_front();
    forward_(next.event);
    if (!next.enginewaits) continue;
    const Press press{next.event.key, next.event.time};
    const auto ahead = std::find(handledahead_.begin(), handledahead_.end(), press);
    if (ahead != handledahead_.end()) {
      handledahead_.erase(ahead);
      continue;
    }
    waitfor(next.event, now);
    return;
  }
}

void KeyGate::openall() {
  holding_ = false;
  waitingfor_.reset();
  handledahead_.clear();
  ranout_.clear();
  while (!kept_.empty()) {
    forward_(kept_.front().event);
    kept_.pop_front();
  }
}

KeyGate::Clock::time_point KeyGate::deadline() const {
  if (holding_) return since_ + kHoldLimit;
  if (waitingfor_) return since_ + kFreezeLimit;
  return Clock::time_point::max();
}

void KeyGate::expire(Clock::time_point now) {
  if (now < deadline()) return;
  if (holding_) {
    openall();
    return;
  }
  if (waitingfor_) ranout_.add(waitingfor_->time, now);
  waitingfor_.reset();
  flushkept(now);
}

}  // namespace wl
