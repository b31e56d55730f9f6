#include "settings/option_effects.h"

namespace wl {

void applystartupentry(const Options& options, Autostart& autostart,
                       const std::filesystem::path& executable) {
  if (options.boolean(Option::StartWithWindows)) {
    autostart.writeentry(kStartupEntryName, {executable, std::string(kStartupArgument)});
  } else {
    autostart.deleteentry(kStartupEntryName);
  }
}

OptionEffects::OptionEffects(Options& options, Autostart& autostart,
                             std::filesystem::path executable, ErrorReport report)
    : options_(options),
      autostart_(autostart),
      executable_(std::move(executable)),
      report_(std::move(report)),
      hookid_(options.addchangehook([this](Option option) { changed(option); })) {}

OptionEffects::~OptionEffects() {
  options_.removechangehook(hookid_);
}

void OptionEffects::applystartupentry() {
  guarded([this] { wl::applystartupentry(options_, autostart_, executable_); });
}

void OptionEffects::changed(Option option) {
  if (option == Option::StartWithWindows) applystartupentry();
  if (option == Option::FavoritesInTray && rebuildfavorites_) guarded(rebuildfavorites_);
}

void OptionEffects::guarded(const std::function<void()>& effect) {
  try {
    effect();
  } catch (const std::exception& error) {
    if (report_) report_(error.what());
  }
}

}  // namespace wl
