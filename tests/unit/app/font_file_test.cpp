/*
 * Checks that ReadFont and WriteFont agree on one fixed binary layout, and that ReadFont refuses
 * other input without touching its arguments. FontRecord builds the bytes by hand, so reader and
 * writer are each held against a layout that comes from neither of them; the round trips then run
 * the two together. DesignFont plays the font a caller already has, and ExpectSameFont shows
 * whether it was replaced or left alone.
 */
#include "app/font_file.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/unit/offscreen_application.h"

namespace wl {
namespace {

class FontFileTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite: Qt needs a GUI application object before a
  // QFont can be used.
  static void SetUpTestSuite() { test::UseOffscreenApplication(); }
};

// One font file laid out field by field, as another program writes it.
struct FontRecord {
  // Counts the bytes after the size and colour fields: five 4-byte numbers, 4 style bytes, 4 zero
  // bytes and 32 two-byte units make 20 + 4 + 4 + 64 = 92. The whole file is 8 bytes longer, 100.
  std::int32_t size = 92;
  // Red is the lowest byte, then green, then blue: 0x00336699 is QColor(0x99, 0x66, 0x33).
  std::uint32_t colour = 0;
  // Negative, in pixels at 96 to the inch; -11 reads as 8 points.
  std::int32_t height = -11;
  std::int32_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeout = 0;
  std::uint8_t characterset = 1;
  std::u16string facename = u"DejaVu Sans";

  QByteArray Bytes() const {
    QByteArray bytes;
    // Writes the low byte first whatever the machine's own byte order, so -11 in four bytes
    // becomes F5 FF FF FF.
    auto put = [&bytes](std::uint64_t value, int width) {
      for (int i = 0; i < width; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    put(static_cast<std::uint32_t>(size), 4);
    put(colour, 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(0, 4);  // width
    put(0, 4);  // escapement
    put(0, 4);  // orientation
    put(static_cast<std::uint32_t>(weight), 4);
    put(italic, 1);
    put(underline, 1);
    put(strikeout, 1);
    put(characterset, 1);
    put(0, 4);  // output precision, clip precision, quality, pitch and family
    // The name takes 64 bytes whatever its length. Zeros pad a shorter name and end it; a name of
    // 32 units or more would fill the field and leave no terminator, so expected names must stay
    // within 31.
    for (int unit = 0; unit < 32; ++unit)
      put(unit < static_cast<int>(facename.size()) ? facename[static_cast<std::size_t>(unit)] : 0,
          2);
    return bytes;
  }
};

// Its family differs from FontRecord's default, so a read that should have been refused shows up
// as a changed family.
QFont DesignFont() {
  QFont font(QStringLiteral("Nimbus Sans"));
  font.setPointSize(8);
  return font;
}

// Compares what the layout can carry. A failure is reported at a line in here, so callers that
// loop add a trace or a name to tell the case.
void ExpectSameFont(const QFont& actual, const QFont& expected) {
  EXPECT_EQ(actual.family(), expected.family());
  EXPECT_DOUBLE_EQ(actual.pointSizeF(), expected.pointSizeF());
  EXPECT_EQ(actual.weight(), expected.weight());
  EXPECT_EQ(actual.italic(), expected.italic());
  EXPECT_EQ(actual.underline(), expected.underline());
  EXPECT_EQ(actual.strikeOut(), expected.strikeOut());
}

TEST_F(FontFileTest, FourByteFileHoldingZeroLeavesTheFont) {
  QFont font = DesignFont();
  QColor colour(Qt::darkGreen);
  EXPECT_FALSE(ReadFont(QByteArray(4, '\0'), font, colour));
  ExpectSameFont(font, DesignFont());
  EXPECT_EQ(colour, QColor(Qt::darkGreen));
}

TEST_F(FontFileTest, CompleteFileGivesItsFontAndColour) {
  FontRecord record;
  record.colour = 0x00336699;
  record.height = -16;
  record.weight = 700;
  record.italic = 1;
  record.strikeout = 1;
  record.facename = u"DejaVu Serif";
  const QByteArray bytes = record.Bytes();
  ASSERT_EQ(bytes.size(), kFontFileSize);

  QFont font = DesignFont();
  QColor colour;
  ASSERT_TRUE(ReadFont(bytes, font, colour));
  EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.0);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_TRUE(font.strikeOut());
  EXPECT_EQ(colour, QColor(0x99, 0x66, 0x33));
}

// The comparison covers all 100 bytes, so the fields left at FontRecord's defaults, such as
// characterset 1 and the zero fields, are checked too.
TEST_F(FontFileTest, WrittenFileIsLaidOutFieldByField) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPointSize(12);
  font.setBold(true);
  font.setUnderline(true);
  FontRecord expected;
  expected.colour = 0x00336699;
  expected.height = -16;
  expected.weight = 700;
  expected.underline = 1;
  expected.facename = u"DejaVu Serif";
  EXPECT_EQ(WriteFont(font, QColor(0x99, 0x66, 0x33)), expected.Bytes());
}

TEST_F(FontFileTest, WriteThenReadKeepsFamilySizeAndStyle) {
  struct Case {
    const char* family;
    double points;
    bool bold, italic, underline, strikeout;
  };
  const std::vector<Case> cases = {
      {"DejaVu Sans", 8, false, false, false, false},
      {"DejaVu Serif", 9, true, false, false, false},
      {"Nimbus Sans", 10, false, true, false, false},
      {"Nimbus Mono PS", 10.5, false, false, true, false},
      {"URW Gothic", 11, false, false, false, true},
      {"C059", 14, true, true, true, true},
      {"DejaVu Sans Mono", 72, true, false, true, false},
  };
  for (const Case& c : cases) {
    QFont written(QString::fromLatin1(c.family));
    written.setPointSizeF(c.points);
    written.setBold(c.bold);
    written.setItalic(c.italic);
    written.setUnderline(c.underline);
    written.setStrikeOut(c.strikeout);
    QFont read = DesignFont();
    QColor colour;
    // Names the case for failures raised inside ExpectSameFont, which would otherwise not tell
    // which row they belong to.
    SCOPED_TRACE(c.family);
    ASSERT_TRUE(ReadFont(WriteFont(written, QColor(10, 20, 30)), read, colour));
    ExpectSameFont(read, written);
    EXPECT_EQ(colour, QColor(10, 20, 30));
  }
}

// A height h is h * 72 / 96 points: 16 gives 12 and 14 gives 10.5 exactly, but 11 gives 8.25 and
// must read as 8, and 13 gives 9.75 and must read as 10. Rounding to whole points throughout would
// lose the 10.5.
TEST_F(FontFileTest, HeightsOfWholePointSizesReadAsThoseSizes) {
  const std::vector<std::pair<std::int32_t, double>> cases = {{-11, 8},  {-12, 9},  {-13, 10},
                                                              {-15, 11}, {-16, 12}, {-14, 10.5}};
  for (const auto& [height, points] : cases) {
    FontRecord record;
    record.height = height;
    QFont font = DesignFont();
    QColor colour;
    ASSERT_TRUE(ReadFont(record.Bytes(), font, colour)) << height;
    EXPECT_DOUBLE_EQ(font.pointSizeF(), points) << height;
  }
}

TEST_F(FontFileTest, LongFaceNameIsCutTo31UnitsAndTerminated) {
  const QString family = QStringLiteral("Forty Characters Long Family Name ABCDEF");
  ASSERT_EQ(family.size(), 40);
  const QByteArray bytes = WriteFont(QFont(family), Qt::black);
  ASSERT_EQ(bytes.size(), kFontFileSize);
  FontRecord expected;
  expected.facename = family.left(31).toStdU16String();
  // The name starts at byte 36, after nine 4-byte groups. Only this part is compared, since size
  // and weight come from the application's default font here.
  EXPECT_EQ(bytes.mid(36), expected.Bytes().mid(36));
  QFont read = DesignFont();
  QColor colour;
  ASSERT_TRUE(ReadFont(bytes, read, colour));
  EXPECT_EQ(read.family(), family.left(31));
}

TEST_F(FontFileTest, FaceNameIsNotCutInsideASurrogatePair) {
  // 30 letters, then one character outside the basic plane (two code units).
  const QString family = QString(30, QLatin1Char('a')) + QString::fromUcs4(U"\U0001D400");
  QFont read = DesignFont();
  QColor colour;
  // The name has 30 + 2 = 32 units, so a plain cut at 31 would keep the first half of the pair.
  // The whole character has to go, which leaves the 30 letters.
  ASSERT_TRUE(ReadFont(WriteFont(QFont(family), Qt::black), read, colour));
  EXPECT_EQ(read.family(), QString(30, QLatin1Char('a')));
}

TEST_F(FontFileTest, ShortOrForeignFilesChangeNothing) {
  const QByteArray complete = FontRecord().Bytes();
  FontRecord other;
  std::vector<std::pair<std::string, QByteArray>> cases = {
      {"empty", QByteArray()},
      {"three bytes", complete.left(3)},
      {"size field only", complete.left(4)},
      {"colour but no description", complete.left(8)},
      {"half a description", complete.left(54)},
      {"one byte short", complete.left(kFontFileSize - 1)},
  };
  // These files have the full 100 bytes and differ from a valid one in the first field alone, so
  // length is not enough to be accepted; -92 catches a check that ignores the sign.
  for (std::int32_t size : {0, 91, 93, 100, -92}) {
    other.size = size;
    cases.emplace_back("first field " + std::to_string(size), other.Bytes());
  }
  for (const auto& [name, bytes] : cases) {
    QFont font = DesignFont();
    QColor colour(Qt::darkGreen);
    EXPECT_FALSE(ReadFont(bytes, font, colour)) << name;
    ExpectSameFont(font, DesignFont());
    EXPECT_EQ(colour, QColor(Qt::darkGreen)) << name;
  }
}

}  // namespace
}  // namespace wl
