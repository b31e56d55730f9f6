#pragma once
// Conversions between UTF-8 text and UTF-16LE bytes. Malformed input never
// fails: each bad sequence becomes U+FFFD.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wl {

std::u16string utf8to16(std::string_view text);
std::string utf16to8(std::u16string_view text);
// UTF-16LE bytes (an odd last byte is ignored) to UTF-8.
std::string utf16lebytesto8(std::span<const std::uint8_t> bytes);
// Any bytes to valid UTF-8.
std::string sanitizeutf8(std::string_view bytes);
// Number of characters (code points) of valid UTF-8 text.
std::size_t utf8length(std::string_view text);

}  // namespace wl
