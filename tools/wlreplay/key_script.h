#pragma once
// Key scripts: one command a line, '#' at the start of a line makes it a
// comment.
//
//   type TEXT        every character of TEXT pressed and released, with Shift
//                    around capitals and shifted symbols
//   key NAME         one key pressed and released; "ctrl+c", "alt+f4" hold the
//                    modifiers around the key
//   down NAME, up NAME   a press or a release alone
//   focus ID PATH    window ID of the program PATH becomes the foreground window
//   click            a left mouse-button press
//   wait MS          the clock moves on MS milliseconds
//   menu N, menu none    the open action menu closes with entry N (from 1)
//                    chosen, or with no choice

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"
#include "tools/wlreplay/us_keyboard.h"

namespace wl {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct ScriptCommand {
  enum class Kind { type, key, down, up, focus, click, wait, menu };
  int line = 0;
  Kind kind = Kind::type;
  std::vector<KeyDef> keys;  // type: one per character; key: modifiers, then the key
  WindowHandle window = kNoWindow;
  std::string path;
  std::int64_t milliseconds = 0;
  std::optional<int> entry;  // menu: the entry chosen, none for no choice
};

// Raises ScriptError for the first bad line.
std::vector<ScriptCommand> parsescript(std::string_view script);

}  // namespace wl
