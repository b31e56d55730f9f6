#include "tests/gui/program_folder.h"

#include <stdexcept>

namespace wl::test {

ProgramFolder::ProgramFolder(std::initializer_list<std::string> files) {
  std::string pattern = (std::filesystem::temp_directory_path() / "wlgui.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  path_ = root_ / "program";
  std::filesystem::create_directories(path_);
  std::filesystem::create_directories(autostartfolder());
  const std::filesystem::path built = WL_PROGRAM_DIR;
  for (const std::string& file : files) {
    const std::filesystem::path source =
        file == "wlk.dat" ? std::filesystem::path(WL_FAKE_KEYBOARD_HOOK) : built / file;
    std::error_code error;
    std::filesystem::copy(source, path_ / file, std::filesystem::copy_options::recursive, error);
  }
}

ProgramFolder::~ProgramFolder() {
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

}  // namespace wl::test
