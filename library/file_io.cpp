#include "library/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace wl {
namespace {

[[noreturn]] void failopen(const std::filesystem::path& path, int error) {
  throw SetFileError("Cannot open file \"" + path.string() + "\". " + std::strerror(error));
}

bool writeall(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Bytes readfile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) failopen(path, EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) failopen(path, errno != 0 ? errno : ENOENT);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) failopen(path, EIO);
  return bytes;
}

// The new file keeps the mode of the file it replaces, or gets the usual
// mode for new files.
static mode_t modefor(const std::filesystem::path& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void writefileatomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) about
  // a chain of string concatenations here.
  std::string name = ".";
  name.append(path.filename().string()).append(".XXXXXX");
  std::string temporary = (folder / name).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) failopen(path, errno);
  bool ok = ::fchmod(fd, modefor(path)) == 0 && writeall(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    throw SetFileError("Cannot create file \"" + path.string() + "\". " + std::strerror(error));
  }
  // Make the rename itself durable.
  const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

void copyfile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const Bytes bytes = readfile(from);
  writefileatomically(to, bytes);
}

}  // namespace wl
