#pragma once
// The actions list's sort order: texts compared code unit by code unit
// (UTF-16) with only the letters a to z folded to A to Z; a text that is a
// prefix of the other comes first.

#include <QStringView>

namespace wl {

// Negative, zero or positive, as `a` sorts before, with or after `b`.
int comparetexts(QStringView a, QStringView b);

}  // namespace wl
