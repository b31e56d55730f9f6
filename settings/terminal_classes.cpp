/*
 * Decides whether a window belongs to a terminal by comparing its names, in lower case, with a
 * fixed list and with names from a user's file. Each query first brings the cached file names up
 * to date, then searches both lists. The file's modification time tells whether the cache still
 * holds: with the same time the file is not read again, and when the time cannot be had the cached
 * names are dropped.
 */
#include "settings/terminal_classes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "settings/text_rules.h"

namespace wl {
namespace {

// Instance or class names as the terminals set them, in lower case.
constexpr std::array<std::string_view, 31> kBuiltIn = {"xterm",
                                                       "uxterm",
                                                       "urxvt",
                                                       "rxvt",
                                                       "urxvt-unicode",
                                                       "alacritty",
                                                       "kitty",
                                                       "foot",
                                                       "footclient",
                                                       "st",
                                                       "st-256color",
                                                       "wezterm",
                                                       "org.wezfurlong.wezterm",
                                                       "gnome-terminal",
                                                       "gnome-terminal-server",
                                                       "konsole",
                                                       "xfce4-terminal",
                                                       "tilix",
                                                       "com.gexperts.tilix",
                                                       "terminator",
                                                       "lxterminal",
                                                       "mate-terminal",
                                                       "qterminal",
                                                       "terminology",
                                                       "sakura",
                                                       "guake",
                                                       "tilda",
                                                       "yakuake",
                                                       "org.gnome.terminal",
                                                       "org.kde.konsole",
                                                       "x-terminal-emulator"};

// Changes only A to Z, so other bytes, such as those of accented UTF-8 letters, must match
// exactly.
std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), asciilower);
  return lower;
}

}  // namespace

std::vector<std::string> parseterminalnames(std::string_view text) {
  std::vector<std::string> names;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#', find returns npos and substr keeps the whole line. Of "Kitty # mine" it keeps
    // the first 6 characters, "Kitty ", which end up as "kitty"; a line that starts with '#'
    // leaves nothing and is skipped.
    const std::string_view name = trimcontrols(std::string_view(line).substr(0, line.find('#')));
    if (!name.empty()) names.push_back(lowered(name));
  }
  return names;
}

TerminalClasses::TerminalClasses(std::filesystem::path userfile) : userfile_(std::move(userfile)) {}

void TerminalClasses::follow() {
  if (userfile_.empty()) return;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(userfile_, error);
  if (error) {
    // Forgetting the time along with the names means that a file that comes back is read again,
    // even with its old time.
    readtime_.reset();
    usernames_.clear();
    return;
  }
  // An unset readtime_ equals no time, so the first call goes on to read. Any difference counts,
  // an older time too, as when a backup is restored.
  if (readtime_ == written) return;
  std::ifstream file(userfile_, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  usernames_ = parseterminalnames(text.str());
  // Keeps the time taken before the read, so that a write during the read, which gets a later
  // time, leads to another read.
  readtime_ = written;
}

bool TerminalClasses::isterminal(std::span<const std::string> names) {
  follow();
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    const std::string lower = lowered(name);
    return std::find(kBuiltIn.begin(), kBuiltIn.end(), lower) != kBuiltIn.end() ||
           std::find(usernames_.begin(), usernames_.end(), lower) != usernames_.end();
  });
}

}  // namespace wl
