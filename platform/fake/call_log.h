#pragma once
// The record of every call made on the fake desktop, in order, each with the
// virtual time at which it happened.

#include <cstdint>
#include <string>
#include <vector>

namespace wl {

struct FakeCall {
  std::int64_t time;  // virtual milliseconds
  std::string name;   // the function called, e.g. "sendkey", "settext", "open"
  std::vector<std::string> arguments;
  bool operator==(const FakeCall&) const = default;
};

class CallLog {
 public:
  void record(std::int64_t time, std::string name, std::vector<std::string> arguments = {}) {
    calls_.push_back({time, std::move(name), std::move(arguments)});
  }
  // Queries (which window is in front, what the clipboard holds, ...) are
  // recorded too unless switched off, as a benchmark does.
  bool recordqueries() const { return recordqueries_; }
  void setrecordqueries(bool on) { recordqueries_ = on; }

  const std::vector<FakeCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<FakeCall> calls_;
  bool recordqueries_ = true;
};

}  // namespace wl
