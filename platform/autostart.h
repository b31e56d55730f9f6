#pragma once
// The user's start-up programs: named entries that the desktop session starts
// at log-on.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wl {

class AutostartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StartupCommand {
  std::filesystem::path program;  // full path of the executable
  std::string argument;           // one argument
};

class Autostart {
 public:
  virtual ~Autostart() = default;
  // Creates the entry, or replaces an earlier one of that name. Raises
  // AutostartError when it cannot be written.
  virtual void writeentry(std::string_view name, const StartupCommand& command) = 0;
  // Removes the entry; nothing happens when there is none or it cannot be
  // reached.
  virtual void deleteentry(std::string_view name) = 0;
};

}  // namespace wl
