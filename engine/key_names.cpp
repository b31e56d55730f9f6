#include "engine/key_names.h"

#include <array>

namespace wl {
namespace {

struct Named {
  std::uint32_t vk;
  bool extended;  // the name of the extended key when true (Num Enter and Enter)
  const char16_t* name;
};

constexpr std::array kNames = {
    Named{8, false, u"Backspace"},    Named{9, false, u"Tab"},
    Named{12, false, u"Num 5"},       Named{13, false, u"Enter"},
    Named{13, true, u"Num Enter"},    Named{19, false, u"Pause"},
    Named{20, false, u"Caps Lock"},   Named{27, false, u"Esc"},
    Named{32, false, u"Space"},       Named{33, true, u"Page Up"},
    Named{34, true, u"Page Down"},    Named{35, true, u"End"},
    Named{36, true, u"Home"},         Named{37, true, u"Left"},
    Named{38, true, u"Up"},           Named{39, true, u"Right"},
    Named{40, true, u"Down"},         Named{44, true, u"Prnt Scrn"},
    Named{45, true, u"Insert"},       Named{46, true, u"Delete"},
    Named{33, false, u"Num 9"},       Named{34, false, u"Num 3"},
    Named{35, false, u"Num 1"},       Named{36, false, u"Num 7"},
    Named{37, false, u"Num 4"},       Named{38, false, u"Num 8"},
    Named{39, false, u"Num 6"},       Named{40, false, u"Num 2"},
    Named{45, false, u"Num 0"},       Named{46, false, u"Num Del"},
    Named{91, true, u"Left Windows"}, Named{92, true, u"Right Windows"},
    Named{93, true, u"Application"},  Named{106, false, u"Num *"},
    Named{107, false, u"Num +"},      Named{109, false, u"Num -"},
    Named{110, false, u"Num Del"},    Named{111, true, u"Num /"},
    Named{144, true, u"Num Lock"},    Named{145, false, u"Scroll Lock"},
    Named{160, false, u"Shift"},      Named{161, false, u"Right Shift"},
    Named{162, false, u"Ctrl"},       Named{163, true, u"Right Ctrl"},
    Named{164, false, u"Alt"},        Named{165, true, u"Right Alt"},
};

std::u16string ascii(const std::string& text) {
  return {text.begin(), text.end()};
}

char16_t capital(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  return c;
}

}  // namespace

std::u16string keyname(std::uint32_t vk, bool extended, char16_t basecharacter) {
  for (const auto& named : kNames) {
    if (named.vk == vk && named.extended == extended) return named.name;
  }
  if (vk >= 96 && vk <= 105) return u"Num " + ascii(std::to_string(vk - 96));
  if (vk >= 112 && vk <= 135) return u"F" + ascii(std::to_string(vk - 111));
  // Extended or not, a key with one of the names above keeps it.
  for (const auto& named : kNames) {
    if (named.vk == vk) return named.name;
  }
  if (basecharacter >= 32) return std::u16string(1, capital(basecharacter));
  return {};
}

}  // namespace wl
