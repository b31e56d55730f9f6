/*
 * Maps the program's pictures to the SVG files in its resources. Pictures needed at several sizes
 * become icons whose engine draws on demand; those of one fixed size are rendered to a pixmap at
 * each call. The logo alone is composed here, from the badge and drawn text.
 */
#include "resources/pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>

#include "resources/svg_picture.h"

namespace wl {
namespace {

QString Art(const char* name) {
  return QStringLiteral(":/pictures/") + QLatin1String(name);
}

// From this size on an icon is drawn from its detailed design.
constexpr int kLargeArtFrom = 32;

QIcon TwoSizeIcon(const char* smallart, const char* largeart, QList<QSize> sizes) {
  // The icon takes ownership of the engine, so nothing here deletes it.
  return QIcon(new SvgIconEngine(Art(smallart), Art(largeart), kLargeArtFrom, std::move(sizes)));
}

// These are the sizes the icon reports as available; the engine draws others as well when asked.
const QList<QSize> kMenuSizes = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

struct ProgramArt {
  const char* smallart;
  const char* largeart;
};

// The position is the picture's index, so the rows must keep the order of the roles in the header.
// A row left out would still compile, but leave null names at the end. Where both names are the
// same, one design serves every size.
constexpr std::array<ProgramArt, kProgramPictureCount> kProgramArt = {{
    {"folder.svg", "folder.svg"},
    {"form.svg", "form_large.svg"},
    {"text.svg", "text_large.svg"},
    {"exit.svg", "exit.svg"},
    {"badge.svg", "badge_large.svg"},
    {"badge_off.svg", "badge_off_large.svg"},
    {"form.svg", "form_large.svg"},
    {"text.svg", "text_large.svg"},
    {"listwindow.svg", "listwindow.svg"},
}};

// Indexed by action kind, so the order is fixed here too.
constexpr std::array<const char*, kKindPictureCount> kKindArt = {
    "kind_autotext.svg", "kind_folder.svg", "kind_application.svg", "kind_file.svg",
    "kind_login.svg"};

QPixmap Square(const char* name, int side) {
  return RenderSvg(Art(name), QSize(side, side));
}

}  // namespace

QIcon programpicture(int index) {
  if (index < 0 || index >= kProgramPictureCount) return {};
  const ProgramArt& art = kProgramArt[static_cast<std::size_t>(index)];
  return TwoSizeIcon(art.smallart, art.largeart, kMenuSizes);
}

QIcon expandedgrouppicture() {
  return TwoSizeIcon("folder_open.svg", "folder_open.svg", kMenuSizes);
}

QIcon applicationicon() {
  return TwoSizeIcon(
      "badge.svg", "badge_large.svg",
      {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}});
}

QPixmap headerimage() {
  return RenderSvg(Art("header.svg"), QSize(kHeaderDesignWidth, kHeaderHeight));
}

QPixmap logoimage() {
  constexpr int kBadge = 48;
  // (56 - 48) / 2 gives a margin of 4, so the text starts at 4 + 48 + 10 = 62.
  constexpr int kMargin = (kLogoHeight - kBadge) / 2;
  constexpr int kGap = 10;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  // A size in pixels keeps the text in proportion to the badge whatever the screen's resolution.
  font.setPixelSize(26);
  const QString name = QStringLiteral("Wordloom");
  const QFontMetrics metrics(font);
  const int textleft = kMargin + kBadge + kGap;
  // The width follows the measured name, since another font may stand in for the one asked for.
  QImage image(textleft + metrics.horizontalAdvance(name) + 2 * kMargin, kLogoHeight,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.drawPixmap(kMargin, kMargin, Square("badge_large.svg", kBadge));
  painter.setFont(font);
  // Centres the capitals in the height: with capitals 18 high the baseline is at (56 + 18) / 2 =
  // 37, which leaves 19 above and 19 below.
  const int baseline = (kLogoHeight + metrics.capHeight()) / 2;
  // The translucent shadow goes first, a little right and down, so that the white name covers it.
  painter.setPen(QColor(0, 0, 0, 70));
  painter.drawText(textleft + 1, baseline + 2, name);
  painter.setPen(Qt::white);
  painter.drawText(textleft, baseline, name);
  // The painter must let go of the image before it is moved away.
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

QPixmap gripimage() {
  return Square("grip.svg", kGripSize);
}

QPixmap fontpicture() {
  return Square("font.svg", kFontPictureSize);
}

QPixmap helppicture() {
  return Square("help.svg", kHelpPictureSize);
}

QPixmap kindpicture(int kind) {
  if (kind < 0 || kind >= kKindPictureCount) return {};
  return Square(kKindArt[static_cast<std::size_t>(kind)], kKindPictureSize);
}

QPixmap lockpicture() {
  return Square("lock.svg", kLockPictureSize);
}

QPixmap optionspicture() {
  return Square("options.svg", kOptionsPictureSize);
}

QPixmap markerpicture() {
  return RenderSvg(Art("marker.svg"), QSize(kMarkerPictureWidth, kMarkerPictureHeight));
}

}  // namespace wl
