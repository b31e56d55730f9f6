#include "platform/linux/own_executable.h"

namespace wl {

std::filesystem::path ownexecutable(const std::filesystem::path& selflink) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink(selflink, error);
  return error || !path.is_absolute() ? std::filesystem::path() : path;
}

}  // namespace wl
