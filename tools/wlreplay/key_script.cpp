#include "tools/wlreplay/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/trimming.h"
#include "base/utf.h"

namespace wl {
namespace {

using Kind = ScriptCommand::Kind;

struct CommandName {
  std::string_view word;
  Kind kind;
};
constexpr CommandName kCommands[] = {
    {"type", Kind::type},   {"key", Kind::key},     {"down", Kind::down}, {"up", Kind::up},
    {"focus", Kind::focus}, {"click", Kind::click}, {"wait", Kind::wait}, {"menu", Kind::menu},
};

template <typename Number>
std::optional<Number> parsenumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class LineParser {
 public:
  LineParser(int line, std::string_view argument) : line_(line), argument_(argument) {}

  [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

  KeyDef characterkeyof(char32_t character) const {
    std::optional<KeyDef> key = characterkey(character);
    if (!key) fail("no key types the character U+" + hex(character));
    return *key;
  }

  // A key name or a single character.
  KeyDef singlekey(std::string_view name) const {
    const std::u16string characters = utf16(name);
    if (characters.size() == 1) return characterkeyof(characters[0]);
    std::optional<KeyDef> key = namedkey(name);
    if (!key) fail("unknown key \"" + std::string(name) + "\"");
    return *key;
  }

  // "ctrl+shift+x": modifiers, then the key (which may itself be "+").
  std::vector<KeyDef> chord() const {
    if (argument_.empty()) fail("a key name is missing");
    std::vector<KeyDef> keys;
    std::string_view rest = argument_;
    for (std::size_t plus = rest.find('+');
         plus != std::string_view::npos && plus > 0 && plus + 1 < rest.size();
         plus = rest.find('+')) {
      std::optional<KeyDef> modifier = namedkey(rest.substr(0, plus));
      if (!modifier || !ismodifier(*modifier)) break;
      keys.push_back(*modifier);
      rest.remove_prefix(plus + 1);
    }
    keys.push_back(singlekey(rest));
    return keys;
  }

  std::vector<KeyDef> text() const {
    std::vector<KeyDef> keys;
    for (const char16_t character : utf16(argument_)) keys.push_back(characterkeyof(character));
    return keys;
  }

  std::int64_t milliseconds() const {
    const std::optional<std::int64_t> value = parsenumber<std::int64_t>(trimcontrols(argument_));
    if (!value || *value < 0) fail("wait needs a number of milliseconds");
    return *value;
  }

  std::optional<int> entry() const {
    const std::string_view word = trimcontrols(argument_);
    if (word == "none") return std::nullopt;
    const std::optional<int> value = parsenumber<int>(word);
    if (!value || *value < 1) fail("menu needs an entry number from 1, or none");
    return value;
  }

  void focus(ScriptCommand& command) const {
    const std::string_view rest = trimcontrols(argument_);
    const std::size_t space = rest.find(' ');
    const std::optional<WindowHandle> window = parsenumber<WindowHandle>(rest.substr(0, space));
    if (!window || *window < 0 || space == std::string_view::npos) {
      fail("focus needs a window number and a program path");
    }
    command.window = *window;
    command.path = std::string(trimcontrols(rest.substr(space + 1)));
  }

 private:
  std::u16string utf16(std::string_view text) const {
    if (sanitizeutf8(text) != text) fail("the line is not UTF-8 text");
    return utf8to16(text);
  }

  static std::string hex(char32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    std::string text(digits, end);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (text.size() < 4) text.insert(text.begin(), '0');
    return text;
  }

  int line_;
  std::string_view argument_;
};

ScriptCommand parseline(int line, std::string_view text) {
  const std::size_t space = text.find(' ');
  const std::string_view word = text.substr(0, space);
  const std::string_view argument =
      space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  const LineParser parser(line, argument);
  ScriptCommand command;
  command.line = line;
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CommandName& name) { return name.word == word; });
  if (found == std::end(kCommands)) parser.fail("unknown command \"" + std::string(word) + "\"");
  command.kind = found->kind;
  if (command.kind == Kind::click && !trimcontrols(argument).empty())
    parser.fail("click takes no argument");
  switch (command.kind) {
    case Kind::type:
      command.keys = parser.text();
      break;
    case Kind::key:
      command.keys = parser.chord();
      break;
    case Kind::down:
    case Kind::up:
      command.keys = {parser.singlekey(trimcontrols(argument))};
      break;
    case Kind::focus:
      parser.focus(command);
      break;
    case Kind::wait:
      command.milliseconds = parser.milliseconds();
      break;
    case Kind::menu:
      command.entry = parser.entry();
      break;
    case Kind::click:
      break;
  }
  return command;
}

}  // namespace

std::vector<ScriptCommand> parsescript(std::string_view script) {
  std::vector<ScriptCommand> commands;
  int line = 0;
  while (!script.empty()) {
    ++line;
    const std::size_t end = script.find('\n');
    std::string_view text = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::string_view content = trimcontrols(text);
    if (content.empty() || content.front() == '#') continue;
    // The text of "type" is the line as it stands after the command word.
    const bool typeline = content.starts_with("type ");
    commands.push_back(parseline(line, typeline ? text.substr(text.find("type ")) : content));
  }
  return commands;
}

}  // namespace wl
