#pragma once
// The exception log: one line per exception that reached a window's handler,
// kept for the life of the process and also written to standard error, where
// a user can find it.

#include <string>
#include <string_view>
#include <vector>

namespace wl {

// "[EXCEPTION] " + message + "_" + the class name of the window that caught it.
std::string exceptionline(std::string_view message, std::string_view classname);

class ExceptionLog {
 public:
  void add(std::string_view message, std::string_view classname);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace wl
