// The font files of the two views (font1.dat, font2.dat): a 4-byte size, the
// colour as 0x00BBGGRR and a 92-byte logical-font description, little-endian,
// 100 bytes in all.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QFont>

namespace wl {

constexpr int kFontDescriptionSize = 92;
constexpr int kFontFileSize = 8 + kFontDescriptionSize;
// The face name holds at most this many UTF-16 code units before its terminator.
constexpr int kFaceNameUnits = 32;

// The file image of `font` drawn in `colour`: height -(point size x 96 / 72)
// rounded, weight 100 to 900, italic, underline and strike-out 0 or 1,
// character set 1, the family cut to 31 code units and zero-terminated.
QByteArray WriteFont(const QFont& font, QColor colour);

// Applies a file image to `font` and `colour` and answers true. An image whose
// first field is not 92, or that ends before its 100 bytes, changes nothing
// and answers false.
bool ReadFont(QByteArrayView bytes, QFont& font, QColor& colour);

}  // namespace wl
