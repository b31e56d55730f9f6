#pragma once
// Start-up entries as XDG autostart desktop files: entry NAME is the file
// NAME.desktop in the autostart folder of the user's configuration folder.

#include <filesystem>
#include <string>

#include "platform/autostart.h"

namespace wl {

// "$XDG_CONFIG_HOME/autostart" when that variable holds an absolute path,
// otherwise "$HOME/.config/autostart" (the home folder from the user database
// when HOME is unset). Empty when no home folder is known.
std::filesystem::path xdgautostartfolder(const char* xdgconfighome, const char* home);
// The same from this process's environment.
std::filesystem::path xdgautostartfolder();

// The Exec value that starts the program with its argument: the program
// quoted and escaped as desktop files require, a space, the argument (quoted
// too when it needs it).
std::string desktopexecline(const StartupCommand& command);

class XdgAutostart : public Autostart {
 public:
  explicit XdgAutostart(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void writeentry(std::string_view name, const StartupCommand& command) override;
  void deleteentry(std::string_view name) override;

  std::filesystem::path entryfile(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace wl
