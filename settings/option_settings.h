#pragma once
// The options with their files: settings.ini, ignorelist.dat, the names the
// program restrictions consult, and the effects of every change. The options
// dialog holds one for the life of the program.

#include <filesystem>
#include <functional>

#include "library/item_tree.h"
#include "settings/ignore_list.h"
#include "settings/ignore_names.h"
#include "settings/option_effects.h"
#include "settings/options.h"
#include "settings/options_properties.h"
#include "settings/settings_store.h"

namespace wl {

class OptionSettings {
 public:
  OptionSettings(const std::filesystem::path& settingsfolder, Autostart& autostart,
                 const std::filesystem::path& executable, ErrorReport report);

  Options& options() { return options_; }
  ItemTree& ignorelist() { return ignorelist_; }
  const IgnoreNames& ignorenames() const { return ignorenames_; }
  SettingsStore& store() { return store_; }
  OptionEffects& effects() { return effects_; }
  std::filesystem::path ignorelistfile() const { return folder_ / kIgnoreListFileName; }

  // At start-up: settings.ini is loaded when it exists, the start-up entry
  // rule applied once, ignorelist.dat read when it exists, `ignorenames`
  // built. A file that fails to load is reported and start-up goes on with
  // what was read.
  void startup();
  // Takes back unconfirmed changes from the files that exist: the list from
  // ignorelist.dat, `ignorenames`, the options from settings.ini. Failures
  // are reported as at start-up.
  void reload();

  // `fillignorelist` as the program restrictions use it: ticked entries,
  // file names only.
  void rebuildignorenames() { fillignorelist(ignorelist_, true, true, ignorenames_); }
  // Both raise SetFileError when the file cannot be written.
  void saveoptions() { store_.SaveSettings(); }
  void saveignorelist();

 private:
  void loadoptions();
  void loadignorelist();
  void loadifpresent(const std::filesystem::path& file, const std::function<void()>& load);

  std::filesystem::path folder_;
  ErrorReport report_;
  Options options_;
  OptionsProperties properties_{options_};
  SettingsStore store_;
  OptionEffects effects_;
  ItemTree ignorelist_;
  IgnoreNames ignorenames_;
};

}  // namespace wl
