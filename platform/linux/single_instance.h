#pragma once
// The single-instance lock: a file lock that the kernel lets go of when the
// process ends, kept in the user's own runtime folder so that no other user
// can hold it or take it.

#include <filesystem>
#include <string_view>

namespace wl {

inline constexpr std::string_view kInstanceLockName = "26egeiunv3053630nhcdoekzuszrj";

class SingleInstance {
 public:
  // Tries to take the lock in `folder` (the runtime folder by default).
  explicit SingleInstance(const std::filesystem::path& folder = runtimefolder());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another instance holds the lock. When the lock file cannot
  // be made at all the program carries on, as without a lock.
  bool first() const { return !heldbyother_; }

  // $XDG_RUNTIME_DIR; else a folder of the user's own under /tmp.
  static std::filesystem::path runtimefolder();

 private:
  int fd_ = -1;
  bool heldbyother_ = false;
};

}  // namespace wl
