#pragma once
// The character of a key symbol (as X numbers them, and xkbcommon with it).

#include <cstdint>

namespace wl {

// 0 when the symbol stands for no character (function and modifier keys).
char32_t keysymcharacter(std::uint32_t keysym);
// The symbol that types `character`.
std::uint32_t characterkeysym(char32_t character);

}  // namespace wl
