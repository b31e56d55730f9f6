#include "app/font_file.h"

#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wl {
namespace {

// Offsets within the file image.
constexpr int kColourAt = 4;
constexpr int kHeightAt = 8;
constexpr int kWeightAt = 24;
constexpr int kItalicAt = 28;
constexpr int kUnderlineAt = 29;
constexpr int kStrikeOutAt = 30;
constexpr int kCharacterSetAt = 31;
constexpr int kFaceNameAt = 36;

constexpr std::uint8_t kDefaultCharacterSet = 1;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

void PutInt32(QByteArray& bytes, int at, std::int32_t value) {
  qToLittleEndian(value, bytes.data() + at);
}

std::int32_t GetInt32(QByteArrayView bytes, int at) {
  return qFromLittleEndian<std::int32_t>(bytes.data() + at);
}

std::int32_t HeightOf(const QFont& font) {
  if (font.pointSizeF() > 0)
    return -static_cast<std::int32_t>(std::lround(font.pointSizeF() * kPixelsPerPoint));
  if (font.pixelSize() > 0) return -font.pixelSize();
  return 0;
}

// The point size a character height stands for: the whole size that gives
// that height when there is one, so that whole sizes come back unchanged. A
// positive height counts the whole cell; it is taken as the character height,
// which is near enough for a view's font.
double PointSizeOf(std::int32_t height) {
  const double pixels = std::abs(static_cast<double>(height));
  const double whole = std::round(pixels / kPixelsPerPoint);
  if (std::lround(whole * kPixelsPerPoint) == std::lround(pixels)) return whole;
  return pixels / kPixelsPerPoint;
}

// The family in at most kFaceNameUnits - 1 code units, never ending in half a
// surrogate pair.
QString FaceNameOf(const QFont& font) {
  QString name = font.family().left(kFaceNameUnits - 1);
  if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  return name;
}

QString ReadFaceName(QByteArrayView bytes) {
  QString name;
  for (int unit = 0; unit < kFaceNameUnits; ++unit) {
    const auto code = qFromLittleEndian<char16_t>(bytes.data() + kFaceNameAt + 2 * unit);
    if (code == 0) break;
    name.append(QChar(code));
  }
  return name;
}

std::uint32_t ColourValue(QColor colour) {
  if (!colour.isValid()) return 0;
  const QColor rgb = colour.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
         static_cast<std::uint32_t>(rgb.blue()) << 16;
}

QColor ColourOf(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value >> 16 & 0xFF));
}

}  // namespace

QByteArray WriteFont(const QFont& font, QColor colour) {
  QByteArray bytes(kFontFileSize, '\0');
  PutInt32(bytes, 0, kFontDescriptionSize);
  qToLittleEndian(ColourValue(colour), bytes.data() + kColourAt);
  PutInt32(bytes, kHeightAt, HeightOf(font));
  PutInt32(bytes, kWeightAt, std::clamp(static_cast<int>(font.weight()), 100, 900));
  bytes[kItalicAt] = font.italic() ? 1 : 0;
  bytes[kUnderlineAt] = font.underline() ? 1 : 0;
  bytes[kStrikeOutAt] = font.strikeOut() ? 1 : 0;
  bytes[kCharacterSetAt] = static_cast<char>(kDefaultCharacterSet);
  const QString name = FaceNameOf(font);
  for (int unit = 0; unit < name.size(); ++unit)
    qToLittleEndian(name[unit].unicode(), bytes.data() + kFaceNameAt + 2 * unit);
  return bytes;
}

bool ReadFont(QByteArrayView bytes, QFont& font, QColor& colour) {
  if (bytes.size() < kFontFileSize || GetInt32(bytes, 0) != kFontDescriptionSize) return false;
  QFont read = font;
  const QString name = ReadFaceName(bytes);
  if (!name.isEmpty()) read.setFamily(name);
  if (const std::int32_t height = GetInt32(bytes, kHeightAt); height != 0)
    read.setPointSizeF(PointSizeOf(height));
  const std::int32_t weight = GetInt32(bytes, kWeightAt);
  read.setWeight(weight == 0 ? QFont::Normal
                             : static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  read.setItalic(bytes[kItalicAt] != 0);
  read.setUnderline(bytes[kUnderlineAt] != 0);
  read.setStrikeOut(bytes[kStrikeOutAt] != 0);
  font = read;
  colour = ColourOf(qFromLittleEndian<std::uint32_t>(bytes.data() + kColourAt));
  return true;
}

}  // namespace wl
