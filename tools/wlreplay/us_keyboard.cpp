#include "tools/wlreplay/us_keyboard.h"

#include <array>

#include "base/key_table.h"
#include "base/virtual_keys.h"

namespace wl {
namespace {

// The keys a script names; their names and extended flags are the key table's.
struct NamedKeyRow {
  std::string_view script;
  std::uint8_t vk;
  char16_t character;
};

constexpr std::array<NamedKeyRow, 19> kNamedKeys = {{
    {"shift", vk::kLeftShift, 0},
    {"rshift", vk::kRightShift, 0},
    {"ctrl", vk::kLeftCtrl, 0},
    {"rctrl", vk::kRightCtrl, 0},
    {"alt", vk::kLeftAlt, 0},
    {"altgr", vk::kRightAlt, 0},
    {"enter", vk::kEnter, u'\r'},
    {"tab", vk::kTab, u'\t'},
    {"space", vk::kSpace, u' '},
    {"backspace", vk::kBackspace, u'\b'},
    {"escape", vk::kEscape, u'\x1b'},
    {"delete", vk::kDelete, 0},
    {"left", vk::kLeft, 0},
    {"right", vk::kRight, 0},
    {"up", vk::kUp, 0},
    {"down", vk::kDown, 0},
    {"home", vk::kHome, 0},
    {"end", vk::kEnd, 0},
    {"capslock", vk::kCapsLock, 0},
}};

// Punctuation: the unshifted and the shifted character of each key.
struct PunctuationRow {
  char plain;
  char shifted;
  std::uint8_t vk;
};
constexpr std::array<PunctuationRow, 11> kPunctuation = {{
    {'`', '~', vk::kBacktick},
    {'-', '_', vk::kMinus},
    {'=', '+', vk::kEquals},
    {'[', '{', vk::kOpenBracket},
    {']', '}', vk::kCloseBracket},
    {'\\', '|', vk::kBackslash},
    {';', ':', vk::kSemicolon},
    {'\'', '"', vk::kQuote},
    {',', '<', vk::kComma},
    {'.', '>', vk::kPeriod},
    {'/', '?', vk::kSlash},
}};
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";  // Shift with 0 to 9

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool equalnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A key of the key table: its main key.
KeyDef tablekey(std::uint8_t vkcode, char16_t character) {
  const KeyRow* row = mainkeyrow(vkcode);
  return KeyDef{vkcode, std::u16string(row->name), character, row->extended, false};
}

KeyDef characterkeydef(std::uint8_t vkcode, char plain, char16_t character, bool shifted) {
  const char16_t keyname = plain >= 'a' && plain <= 'z' ? char16_t(plain - 32) : char16_t(plain);
  return KeyDef{vkcode, std::u16string(1, keyname), character, false, shifted};
}

std::optional<KeyDef> functionkey(std::string_view name) {
  if (name.size() < 2 || lower(name[0]) != 'f') return std::nullopt;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 12 || name[1] == '0') return std::nullopt;
  return tablekey(vk::functionkey(static_cast<unsigned>(number)), 0);
}

}  // namespace

std::optional<KeyDef> namedkey(std::string_view name) {
  for (const NamedKeyRow& row : kNamedKeys) {
    if (equalnocase(name, row.script)) return tablekey(row.vk, row.character);
  }
  return functionkey(name);
}

bool ismodifier(const KeyDef& key) {
  return key.vk >= vk::kLeftShift && key.vk <= vk::kRightAlt;
}

std::optional<KeyDef> characterkey(char32_t character) {
  if (character >= 'a' && character <= 'z') {
    return characterkeydef(static_cast<std::uint8_t>(vk::kLetterA + (character - 'a')),
                           static_cast<char>(character), static_cast<char16_t>(character), false);
  }
  if (character >= 'A' && character <= 'Z') {
    return characterkeydef(static_cast<std::uint8_t>(character), static_cast<char>(character + 32),
                           static_cast<char16_t>(character), true);
  }
  if (character >= '0' && character <= '9') {
    return characterkeydef(static_cast<std::uint8_t>(character), static_cast<char>(character),
                           static_cast<char16_t>(character), false);
  }
  if (character == ' ') return namedkey("space");
  if (const std::size_t digit = kShiftedDigits.find(static_cast<char>(character));
      character < 128 && digit != std::string_view::npos) {
    return characterkeydef(static_cast<std::uint8_t>(vk::kDigit0 + digit),
                           static_cast<char>('0' + digit), static_cast<char16_t>(character), true);
  }
  for (const PunctuationRow& row : kPunctuation) {
    if (character == static_cast<unsigned char>(row.plain) ||
        character == static_cast<unsigned char>(row.shifted)) {
      return characterkeydef(row.vk, row.plain, static_cast<char16_t>(character),
                             character == static_cast<unsigned char>(row.shifted));
    }
  }
  if (character < 0x80 || character > 0xFFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return std::nullopt;  // control characters, and what one UTF-16 unit cannot hold
  }
  return KeyDef{0, std::u16string(1, static_cast<char16_t>(character)),
                static_cast<char16_t>(character), false, false};
}

}  // namespace wl
