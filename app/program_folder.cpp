#include "app/program_folder.h"

namespace wl {

std::optional<std::filesystem::path> programfolder(const std::filesystem::path& selflink) {
  const std::filesystem::path self = ownexecutable(selflink);
  if (self.empty()) return std::nullopt;
  return self.parent_path();
}

std::string noprogramfoldertext(const std::filesystem::path& selflink) {
  return "wordloom: cannot start: the program's own folder cannot be found (" + selflink.string() +
         " cannot be read; is /proc mounted?). The keyboard-hook library wlk.dat is loaded "
         "only from that folder.";
}

}  // namespace wl
