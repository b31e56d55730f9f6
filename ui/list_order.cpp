#include "ui/list_order.h"

#include <algorithm>

namespace wl {

namespace {
char16_t folded(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}
unsigned char foldedbyte(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Lead bytes of U+E000 to U+FFFF, and of the characters beyond U+FFFF: in
// UTF-16 the latter (surrogates, D800 to DFFF) sort before the former.
bool leadbeforesurrogates(unsigned char byte) {
  return byte == 0xEE || byte == 0xEF;
}
bool leadofsupplementary(unsigned char byte) {
  return byte >= 0xF0;
}

bool isascii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

int compareutf8(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = foldedbyte(static_cast<unsigned char>(a[i]));
    const unsigned char y = foldedbyte(static_cast<unsigned char>(b[i]));
    if (x == y) continue;
    if ((leadbeforesurrogates(x) && leadofsupplementary(y)) ||
        (leadofsupplementary(x) && leadbeforesurrogates(y)))
      return x < y ? 1 : -1;
    return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool containsupper(std::string_view text, const QString& upperneedle, bool asciineedle) {
  if (upperneedle.isEmpty()) return false;
  // An ASCII needle in an ASCII text: upper case is a to z folded.
  if (asciineedle && isascii(text)) {
    const QByteArray needle = upperneedle.toLatin1();
    const auto folded = [](char c) {
      return static_cast<char>(foldedbyte(static_cast<unsigned char>(c)));
    };
    const auto found = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                   [&](char x, char y) { return folded(x) == y; });
    return found != text.end();
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .toUpper()
      .contains(upperneedle);
}

int comparetexts(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < common; ++i) {
    const char16_t x = folded(a[i].unicode());
    const char16_t y = folded(b[i].unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace wl
