#include "platform/linux/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace wl {

std::filesystem::path SingleInstance::runtimefolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return runtime;
  const std::filesystem::path own = "/tmp/wordloom-" + std::to_string(getuid());
  mkdir(own.c_str(), 0700);
  struct stat info {};
  // A folder that someone else made, or that others may enter, is not used.
  if (lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return {};
  }
  return own;
}

SingleInstance::SingleInstance(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  const auto file = folder / (std::string(kInstanceLockName) + ".lock");
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) heldbyother_ = (errno == EWOULDBLOCK);
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace wl
