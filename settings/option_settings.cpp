#include "settings/option_settings.h"

#include "base/set_file_error.h"

namespace wl {

OptionSettings::OptionSettings(const std::filesystem::path& settingsfolder, Autostart& autostart,
                               const std::filesystem::path& executable, ErrorReport report)
    : folder_(settingsfolder),
      report_(std::move(report)),
      store_(properties_, kOptionStoredProps),
      effects_(options_, autostart, executable, report_) {
  store_.IniFile = folder_ / kSettingsFileName;
}

void OptionSettings::startup() {
  loadoptions();
  effects_.applystartupentry();
  loadignorelist();
  rebuildignorenames();
}

void OptionSettings::reload() {
  loadignorelist();
  rebuildignorenames();
  loadoptions();
}

void OptionSettings::saveignorelist() {
  wl::saveignorelist(ignorelist_, ignorelistfile());
}

void OptionSettings::loadoptions() {
  loadifpresent(store_.IniFile, [this] { store_.LoadSettings(); });
}

void OptionSettings::loadignorelist() {
  loadifpresent(ignorelistfile(), [this] { wl::loadignorelist(ignorelist_, ignorelistfile()); });
}

void OptionSettings::loadifpresent(const std::filesystem::path& file,
                                   const std::function<void()>& load) {
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return;
  try {
    load();
  } catch (const SetFileError& error) {
    if (report_) report_(error.what());
  }
}

}  // namespace wl
