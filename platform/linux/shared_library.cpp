#include "platform/linux/shared_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl {

std::string untrustedreason(const std::filesystem::path& file) {
  for (const std::filesystem::path& place : {file, file.parent_path()}) {
    struct stat info {};
    const int found = place == file ? ::lstat(place.c_str(), &info) : ::stat(place.c_str(), &info);
    if (found != 0) continue;  // the loader says what is missing
    const bool owner = info.st_uid == 0 || info.st_uid == ::geteuid();
    // A group of its own (umask 002 of per-user groups) may write, no other.
    const bool groupwrite =
        (info.st_mode & S_IWGRP) != 0 && info.st_gid != 0 && info.st_gid != ::getegid();
    if (!owner || groupwrite || (info.st_mode & S_IWOTH) != 0 || S_ISLNK(info.st_mode)) {
      return file.string() + ": not loaded, because " + place.string() +
             " can be changed by other users (it must belong to root or to this user and "
             "be writable by no one else)";
    }
  }
  return {};
}

void* loadsharedlibrary(const std::filesystem::path& file, const LoaderReport& report) {
  if (std::string reason = untrustedreason(file); !reason.empty()) {
    if (report) report(reason);
    return nullptr;
  }
  dlerror();  // an older reason must not be taken for this one
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library != nullptr) return library;
  const char* reason = dlerror();
  if (report) report(reason != nullptr ? reason : file.string() + ": cannot be loaded");
  return nullptr;
}

}  // namespace wl
