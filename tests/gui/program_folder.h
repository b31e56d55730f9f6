#pragma once
// A program folder of its own for a window test or the screenshots: a
// temporary folder with the shipped files of the built program folder, and
// the per-user files (key, autostart) inside it, so that nothing of the
// user's own desktop is read or changed. Its wlk.dat is the tests'
// stand-in keyboard hook: it starts without a display and never hears the
// real keyboard.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "base/program_folders.h"

namespace wl::test {

class ProgramFolder {
 public:
  // Copies the named files of the built program folder (when they exist);
  // "wlk.dat" is the stand-in.
  explicit ProgramFolder(std::initializer_list<std::string> files = {"default_set.wls", "wlk.dat",
                                                                     "wlm.dat"});
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path settings() const { return path_ / "Settings"; }
  ProgramFolders folders() const { return ProgramFolders::portable(path_); }
  std::filesystem::path keyfile() const { return root_ / "data" / "key"; }
  std::filesystem::path autostartfolder() const { return root_ / "autostart"; }

 private:
  std::filesystem::path root_;
  std::filesystem::path path_;
};

}  // namespace wl::test
