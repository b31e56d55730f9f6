#include "engine/key_names.h"

#include "base/key_table.h"

namespace wl {
namespace {

char16_t capital(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  return c;
}

}  // namespace

std::u16string keyname(std::uint32_t vk, bool extended, char16_t basecharacter) {
  if (const std::u16string_view name = virtualkeyname(vk, extended); !name.empty()) {
    return std::u16string(name);
  }
  if (basecharacter >= 32) return std::u16string(1, capital(basecharacter));
  return {};
}

}  // namespace wl
