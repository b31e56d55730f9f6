#pragma once
// The actions list's sort order: texts compared code unit by code unit
// (UTF-16) with only the letters a to z folded to A to Z; a text that is a
// prefix of the other comes first.

#include <QString>
#include <QStringView>
#include <string_view>

namespace wl {

// Negative, zero or positive, as `a` sorts before, with or after `b`.
int comparetexts(QStringView a, QStringView b);
// The same order on UTF-8 texts, without converting them.
int compareutf8(std::string_view a, std::string_view b);

// Whether `text` holds `needle` when both are turned to upper case;
// `upperneedle` is the needle already in upper case.
bool containsupper(std::string_view text, const QString& upperneedle, bool asciineedle);

}  // namespace wl
