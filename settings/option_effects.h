#pragma once
// What a change of an option sets off, whether the user made it or a load of
// settings.ini did: the start-up entry follows "Start at login", and the
// tray's Favorites menu is rebuilt when "Enable Favorites menu in tray"
// changes.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/autostart.h"
#include "settings/options.h"

namespace wl {

inline constexpr std::string_view kStartupEntryName = "Wordloom";
inline constexpr std::string_view kStartupArgument = "a";

// The start-up entry rule: ticked, the entry is written and names
// `executable`; unticked, it is deleted. Raises AutostartError.
void applystartupentry(const Options& options, Autostart& autostart,
                       const std::filesystem::path& executable);

// Receives the message of an effect that failed.
using ErrorReport = std::function<void(const std::string& message)>;

class OptionEffects {
 public:
  // `executable`: the full path of the running program.
  OptionEffects(Options& options, Autostart& autostart, std::filesystem::path executable,
                ErrorReport report);
  ~OptionEffects();
  OptionEffects(const OptionEffects&) = delete;
  OptionEffects& operator=(const OptionEffects&) = delete;

  // The tray's Favorites rebuild; nothing is rebuilt until it is set.
  void setfavoritesrebuild(std::function<void()> rebuild) {
    rebuildfavorites_ = std::move(rebuild);
  }

  // The start-up entry rule once, whatever the state (at start-up).
  void applystartupentry();

 private:
  void changed(Option option);
  // A failing effect is reported, so that the change (or the rest of a load)
  // goes on.
  void guarded(const std::function<void()>& effect);

  Options& options_;
  Autostart& autostart_;
  std::filesystem::path executable_;
  ErrorReport report_;
  std::function<void()> rebuildfavorites_;
  std::size_t hookid_;
};

}  // namespace wl
