/*
 * Finds the base folders by falling back step by step: the XDG variable, then the home variable,
 * then the user database.
 */
#include "platform/xdg/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace wl {

std::filesystem::path userhome(const char* home) {
  if (home != nullptr && home[0] != '\0') return home;
  // sysconf gives -1 when the system names no limit, hence the fixed size.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves found null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  // pw_dir points into the buffer, so the returned path must copy it before the buffer goes.
  return found->pw_dir;
}

std::filesystem::path xdgbasefolder(const char* value, const char* home,
                                    const std::filesystem::path& fallback) {
  // The test of the first character rejects an empty value as well as a relative one.
  if (value != nullptr && value[0] == '/') return value;
  const std::filesystem::path homefolder = userhome(home);
  if (homefolder.empty()) return {};
  return homefolder / fallback;
}

std::filesystem::path xdgconfighome() {
  return xdgbasefolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

std::filesystem::path xdgdatahome() {
  return xdgbasefolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

}  // namespace wl
