/*
 * Draws the program's pictures and inspects the pixels, because a picture that fails to load can
 * still be a valid object that shows nothing. Most tests turn an icon or pixmap into a QImage and
 * then check its size, look for visible pixels or compare it with another picture. The lookups by
 * index are also tried just outside their ranges. An offscreen application is set up once before
 * the first test, as pixmaps need a running GUI application.
 */
#include "resources/pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/offscreen_application.h"

namespace wl {
namespace {

class PicturesTest : public ::testing::Test {
 protected:
  // Runs once for the suite and not per test, since a process can have only one Qt application
  // object at a time.
  static void SetUpTestSuite() { test::UseOffscreenApplication(); }
};

// A picture whose file is missing or broken draws nothing at all.
bool HasVisiblePixels(const QImage& image) {
  // One pixel that is at least half opaque (alpha 128 of 255) is enough; a faint haze alone does
  // not count as drawn.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) >= 128) return true;
  return false;
}

QImage ProgramPicture(int index, int size) {
  // QIcon may return a pixmap smaller than the size asked for, which is why callers check the size
  // of the image as well. As a QImage the result can be compared by its pixels.
  return programpicture(index).pixmap(QSize(size, size)).toImage();
}

TEST_F(PicturesTest, EveryProgramPictureDrawsAtMenuAndEditorSizes) {
  for (int index = 0; index < kProgramPictureCount; ++index) {
    // Ends the test at the first missing picture; the size and pixel checks below would only
    // repeat that failure.
    ASSERT_FALSE(programpicture(index).isNull()) << index;
    for (int size : {16, 22, 32, 64}) {
      const QImage image = ProgramPicture(index, size);
      EXPECT_EQ(image.size(), QSize(size, size)) << index << " at " << size;
      EXPECT_TRUE(HasVisiblePixels(image)) << index << " at " << size;
    }
  }
}

TEST_F(PicturesTest, IndexesOutsideTheListGiveNoPicture) {
  // Valid indexes run from 0 to the count less one, so the count itself is the first one past the
  // end.
  for (int index : {-1, kProgramPictureCount, 100}) EXPECT_TRUE(programpicture(index).isNull());
  for (int kind : {-1, kKindPictureCount}) EXPECT_TRUE(kindpicture(kind).isNull());
}

TEST_F(PicturesTest, MonitoringOnAndOffLookDifferentAtTraySizes) {
  for (int size : {16, 22, 24, 32, 48})
    EXPECT_NE(ProgramPicture(kMonitoringOnPicture, size),
              ProgramPicture(kMonitoringOffPicture, size))
        << size;
}

TEST_F(PicturesTest, EachRoleHasItsOwnPicture) {
  // Pictures 6 and 7 are the editor's copies of 1 and 2; every other role is
  // told apart from every other at menu size.
  const std::vector<int> roles = {kFolderPicture,    kLoginPicture,        kAutoTextPicture,
                                  kExitPicture,      kMonitoringOnPicture, kMonitoringOffPicture,
                                  kShowWindowPicture};
  // Starting b at a + 1 compares each pair once and no picture with itself: 21 pairs for the seven
  // roles.
  for (std::size_t a = 0; a < roles.size(); ++a)
    for (std::size_t b = a + 1; b < roles.size(); ++b)
      EXPECT_NE(ProgramPicture(roles[a], 16), ProgramPicture(roles[b], 16))
          << roles[a] << " and " << roles[b];
}

TEST_F(PicturesTest, TheExpandedGroupDrawsAndDiffersFromTheGroup) {
  const QIcon open = expandedgrouppicture();
  for (int size : {16, 22, 32}) {
    const QImage image = open.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size)) << size;
    EXPECT_TRUE(HasVisiblePixels(image)) << size;
    EXPECT_NE(image, ProgramPicture(kFolderPicture, size)) << size;
  }
}

TEST_F(PicturesTest, DisabledPicturesAreGreyAndFainter) {
  const QImage normal = ProgramPicture(kExitPicture, 16);
  const QImage disabled =
      programpicture(kExitPicture).pixmap(QSize(16, 16), QIcon::Disabled).toImage();
  // Both images are read at the same coordinates below, so their sizes must agree first.
  ASSERT_EQ(disabled.size(), normal.size());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const QColor colour = disabled.pixelColor(x, y);
      EXPECT_EQ(colour.red(), colour.green()) << x << "," << y;
      EXPECT_EQ(colour.green(), colour.blue()) << x << "," << y;
      // Half the normal alpha, with one step spare for rounding: 255 allows up to 255 / 2 + 1 =
      // 128, and a fully transparent pixel may reach 1.
      EXPECT_LE(colour.alpha(), normal.pixelColor(x, y).alpha() / 2 + 1) << x << "," << y;
    }
  }
}

// One row of the size table. A std::function holds plain functions such as gripimage as well as
// the lambdas that carry a kind number.
struct FixedPicture {
  std::string name;
  std::function<QPixmap()> draw;
  QSize size;
};

TEST_F(PicturesTest, FramePicturesHaveTheirSizes) {
  std::vector<FixedPicture> pictures = {
      {"header", headerimage, {kHeaderDesignWidth, 123}},
      {"grip", gripimage, {16, 16}},
      {"font", fontpicture, {16, 16}},
      {"help", helppicture, {kHelpPictureSize, kHelpPictureSize}},
      {"lock", lockpicture, {32, 32}},
      {"options", optionspicture, {64, 64}},
      {"marker", markerpicture, {237, 72}},
  };
  // The lambda copies kind, because it is called in the later loop, when this loop's variable no
  // longer exists.
  for (int kind = 0; kind < kKindPictureCount; ++kind)
    pictures.push_back({"kind " + std::to_string(kind),
                        [kind] { return kindpicture(kind); },
                        {kKindPictureSize, kKindPictureSize}});
  for (const FixedPicture& picture : pictures) {
    const QPixmap pixmap = picture.draw();
    ASSERT_FALSE(pixmap.isNull()) << picture.name;
    EXPECT_EQ(pixmap.size(), picture.size) << picture.name;
    EXPECT_TRUE(HasVisiblePixels(pixmap.toImage())) << picture.name;
  }
}

TEST_F(PicturesTest, KindPicturesDiffer) {
  // Compares the full images at their own size, each pair once.
  for (int a = 0; a < kKindPictureCount; ++a)
    for (int b = a + 1; b < kKindPictureCount; ++b)
      EXPECT_NE(kindpicture(a).toImage(), kindpicture(b).toImage()) << a << " and " << b;
}

TEST_F(PicturesTest, HeaderMeetsTheWindowBackgroundAtItsFoot) {
  const QImage header = headerimage().toImage();
  // Samples the bottom row at the left edge, the middle and the right edge. Each colour channel
  // may be off by 6 either way, so red passes from 29 to 41, but the row must be fully opaque.
  for (int x : {0, kHeaderDesignWidth / 2, kHeaderDesignWidth - 1}) {
    const QColor foot = header.pixelColor(x, header.height() - 1);
    EXPECT_NEAR(foot.red(), 35, 6) << x;
    EXPECT_NEAR(foot.green(), 126, 6) << x;
    EXPECT_NEAR(foot.blue(), 189, 6) << x;
    EXPECT_EQ(foot.alpha(), 255) << x;
  }
}

TEST_F(PicturesTest, LogoHasTheBadgeAndTheNameBesideIt) {
  const QImage logo = logoimage().toImage();
  EXPECT_EQ(logo.height(), kLogoHeight);
  // The scan below starts kLogoHeight pixels in, past a badge as wide as the logo is high, so
  // there must be room left for the name.
  ASSERT_GT(logo.width(), 2 * kLogoHeight);
  // The name is drawn in white to the right of the badge.
  bool white = false;
  for (int y = 0; y < logo.height() && !white; ++y)
    for (int x = kLogoHeight; x < logo.width() && !white; ++x)
      white = logo.pixelColor(x, y) == QColor(Qt::white);
  // Only pure, opaque white counts, so the blended edges of letters do not; a single such pixel
  // suffices.
  EXPECT_TRUE(white);
}

TEST_F(PicturesTest, ApplicationIconDrawsFromTrayToDesktopSizes) {
  const QIcon icon = applicationicon();
  // The icon has to offer 256 pixels itself; the sizes below then show that it also draws when
  // smaller.
  EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
  for (int size : {16, 24, 48, 256}) {
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size)) << size;
    EXPECT_TRUE(HasVisiblePixels(image)) << size;
  }
}

TEST_F(PicturesTest, ApplicationIconFileLiesBesideTheProgram) {
  const QString path = QStringLiteral(WL_PROGRAM_DIR "/wordloom.svg");
  // Checked before the renderer loads it, so that a missing file and an unreadable SVG fail at
  // different lines.
  ASSERT_TRUE(QFile::exists(path));
  QSvgRenderer renderer(path);
  EXPECT_TRUE(renderer.isValid());
}

}  // namespace
}  // namespace wl
