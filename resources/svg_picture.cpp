/*
 * Renders SVG files and serves them as icons. Painting an icon works out the size in device pixels
 * and asks pixmap for it, which picks the design, renders it, greys it for the disabled mode and
 * keeps the result in Qt's application-wide pixmap cache.
 */
#include "resources/svg_picture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <utility>

namespace wl {

QPixmap RenderSvg(const QString& path, QSize size) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

namespace {

// The disabled look: grey, at half strength.
QPixmap Dimmed(const QPixmap& pixmap) {
  // This format holds colours not multiplied by alpha, so the grey is taken from the true colour
  // and alpha can be halved alone. An opaque (35, 126, 189) becomes grey 104 with alpha 127.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qGray(line[x]);
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

SvgIconEngine::SvgIconEngine(QString smallart, QString largeart, int largefrom, QList<QSize> sizes)
    : smallart_(std::move(smallart)),
      largeart_(std::move(largeart)),
      largefrom_(largefrom),
      sizes_(std::move(sizes)) {}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  // The shorter side counts, so the square fits: 24 by 16 gives 16.
  const int side = std::min(size.width(), size.height());
  return {side, side};
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  const QSize square = actualSize(size, mode, state);
  if (square.isEmpty()) return {};
  const QString& art = square.width() >= largefrom_ ? largeart_ : smallart_;
  const bool dimmed = mode == QIcon::Disabled;
  // The key holds everything that changes the pixels. The state is left out because it has no
  // effect, and all modes but the disabled one share an entry.
  const QString cachekey =
      QStringLiteral("wl_svg:%1:%2:%3").arg(art).arg(square.width()).arg(dimmed ? 1 : 0);
  QPixmap result;
  if (QPixmapCache::find(cachekey, &result)) return result;
  result = RenderSvg(art, square);
  if (dimmed && !result.isNull()) result = Dimmed(result);
  QPixmapCache::insert(cachekey, result);
  return result;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // Asks for device pixels: a 16-pixel icon at ratio 2 is drawn at 32, and so from the large
  // design.
  QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
  if (drawn.isNull()) return;
  // Without the ratio the picture would count as twice its size on such a screen.
  drawn.setDevicePixelRatio(ratio);
  const QSize shown = drawn.deviceIndependentSize().toSize();
  // Centres the square in an oblong area: 16 in a width of 40 starts 12 from the left.
  const QPoint corner = rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                (rect.height() - shown.height()) / 2);
  painter->drawPixmap(QRect(corner, shown), drawn);
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  return sizes_;
}

QIconEngine* SvgIconEngine::clone() const {
  // The copy holds only names and sizes; the caller owns it.
  return new SvgIconEngine(*this);
}

QString SvgIconEngine::key() const {
  return QStringLiteral("wl_svg");
}

bool SvgIconEngine::isNull() {
  // One missing design is enough to make the icon null.
  return !QFile::exists(smallart_) || !QFile::exists(largeart_);
}

}  // namespace wl
