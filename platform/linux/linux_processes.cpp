#include "platform/linux/linux_processes.h"

#include <filesystem>

#include "platform/linux/own_executable.h"

namespace wl {

std::string LinuxProcesses::executablepath(ProcessId process) {
  if (process <= 0) return {};
  std::error_code error;
  const auto path =
      std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
  return error ? std::string() : path.string();
}

std::string LinuxProcesses::ownexecutablepath() {
  return ownexecutable().string();
}

}  // namespace wl
