#pragma once
// Opening folders, documents and internet addresses, and starting programs.

#include <span>
#include <stdexcept>
#include <string>

namespace wl {

class ShellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens `target` as the desktop opens it: a folder or a document in the
  // program the desktop associates with it, an internet address in the web
  // browser, a program by starting it with `arguments` as its argument list.
  // The arguments go to the program as they are, one by one: no shell ever
  // sees them. Does not wait for the program. Raises ShellError when the
  // program cannot be started or the desktop's opener refuses the target;
  // the user sees nothing, the exception log keeps it.
  virtual void open(const std::string& target, std::span<const std::string> arguments) = 0;
};

}  // namespace wl
