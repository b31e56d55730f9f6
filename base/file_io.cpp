#include "base/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failopen(path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    failopen(path, error);
  }
  // One read for the size the file has now; a file that grows meanwhile is read
  // on. The one byte to spare lets the read that finds the end go without
  // growing the buffer: growing copies it whole into fresh memory.
  Bytes bytes(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 0);
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) bytes.resize(done + 65536);
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      failopen(path, error);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

namespace {

// Temporary files of a write in progress: ".NAME.wordloom-XXXXXX" beside the
// target, locked by their writer until renamed.
constexpr std::string_view kTemporaryMark = ".wordloom-";
constexpr std::size_t kTemporaryRandom = 6;  // the XXXXXX of mkstemp

bool istemporaryname(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 0 &&
         name.size() - mark - kTemporaryMark.size() == kTemporaryRandom;
}

mode_t usualmode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A file that is replaced keeps its permission bits (never set-user-id,
// set-group-id or sticky); a symbolic link is not followed to find them.
mode_t modefor(const std::filesystem::path& path, FileAccess access) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 0777;
  }
  return access == FileAccess::OwnerOnly ? 0600 : usualmode();
}

[[noreturn]] void failcreate(const std::filesystem::path& path, int error) {
  throw SetFileError("Cannot create file \"" + path.string() + "\". " + std::strerror(error));
}

// Makes the rename durable. A folder whose file system cannot be flushed
// (EINVAL) has nothing to flush.
void syncfolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
  const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = dirfd < 0 ? errno : 0;
  if (dirfd >= 0) {
    if (::fsync(dirfd) != 0 && errno != EINVAL) error = errno;
    ::close(dirfd);
  }
  if (error != 0) {
    throw UnsyncedWriteError("File \"" + path.string() +
                             "\" was written, but its folder could not be flushed to disk. " +
                             std::strerror(error));
  }
}

}  // namespace

void removeleftovertemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& candidate = entry.path();
    if (!istemporaryname(candidate.filename().string())) continue;
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // A write still running holds its lock; only a dead writer's file goes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(candidate.c_str());
    }
    ::close(fd);
  }
}

void writefileatomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         FileAccess access) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  removeleftovertemporaries(folder);
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) about
  // a chain of string concatenations here.
  std::string name = ".";
  name.append(path.filename().string()).append(kTemporaryMark).append("XXXXXX");
  std::string temporary = (folder / name).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) failcreate(path, errno);
  bool ok = ::flock(fd, LOCK_EX) == 0 && ::fchmod(fd, modefor(path, access)) == 0 &&
            writeall(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) ::unlink(temporary.c_str());
  // Closing only now keeps the lock until the name is gone.
  ok = (::close(fd) == 0) && ok;
  if (!ok) failcreate(path, error);
  syncfolder(folder, path);
}

namespace {

// rename() that fails with EEXIST instead of replacing `to`.
bool renamenoreplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without that flag: a hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::filesystem::path moveaside(const std::filesystem::path& path, std::string_view suffix) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  constexpr int kMostNumbers = 1000;
  int error = EEXIST;
  for (int number = 0; number <= kMostNumbers && error == EEXIST; ++number) {
    // Appended piece by piece (g++ 12's false -Wrestrict, as above).
    std::string name = path.filename().string();
    name.append(suffix);
    if (number > 0) name.append(".").append(std::to_string(number));
    const std::filesystem::path target = folder / name;
    if (renamenoreplace(path, target)) return target;
    error = errno;
  }
  throw SetFileError("Cannot move file \"" + path.string() + "\" aside. " + std::strerror(error));
}

void createprivatefolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    createprivatefolders(folder.parent_path());
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw SetFileError("Cannot create folder \"" + folder.string() + "\". " + std::strerror(errno));
  }
}

void copyfile(const std::filesystem::path& from, const std::filesystem::path& to,
              FileAccess access) {
  const Bytes bytes = readfile(from);
  writefileatomically(to, bytes, access);
}

}  // namespace wl
