#pragma once
// Opening folders, documents and internet addresses, and starting programs.

#include <span>
#include <string>

namespace wl {

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens `target` as the desktop opens it: a folder or a document in the
  // program the desktop associates with it, an internet address in the web
  // browser, a program by starting it with `arguments` as its argument list.
  // The arguments go to the program as they are, one by one: no shell ever
  // sees them. Does not wait for the program; failures are silent.
  virtual void open(const std::string& target, std::span<const std::string> arguments) = 0;
};

}  // namespace wl
