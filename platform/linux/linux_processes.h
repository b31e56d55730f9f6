#pragma once
// Processes on Linux: a process's executable is the target of /proc/PID/exe.

#include <string>

#include "platform/process.h"

namespace wl {

class LinuxProcesses : public ProcessInfo {
 public:
  // The target of /proc/PID/exe.
  std::string executablepath(ProcessId process) override;
  std::string ownexecutablepath() override;
};

}  // namespace wl
