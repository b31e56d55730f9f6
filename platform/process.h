#pragma once
// Executable paths of processes, this program's own included.

#include <string>

#include "platform/windows.h"

namespace wl {

class ProcessInfo {
 public:
  virtual ~ProcessInfo() = default;

  // The full path of the executable that process `process` runs (on Linux the
  // target of /proc/PID/exe), or empty text when it cannot be read.
  virtual std::string executablepath(ProcessId process) = 0;

  // The full path of this program's own executable, in the same form as
  // executablepath gives it, so that the two compare equal.
  virtual std::string ownexecutablepath() = 0;
};

}  // namespace wl
