// Drawing the program's SVG pictures into pixmaps and icons.
#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace wl {

// The SVG file `path` drawn into a transparent pixmap of `size`; a null
// pixmap when the file is missing or not a valid picture.
QPixmap RenderSvg(const QString& path, QSize size);

// An icon engine that draws a square picture at whatever size is asked for,
// from `smallart` below `largefrom` pixels and from `largeart` at and above
// it, so that a 16-pixel picture keeps its pixel-aligned design and a large
// one its detail.
class SvgIconEngine final : public QIconEngine {
 public:
  SvgIconEngine(QString smallart, QString largeart, int largefrom, QList<QSize> sizes);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;
  bool isNull() override;

 private:
  QString smallart_;
  QString largeart_;
  int largefrom_;
  QList<QSize> sizes_;
};

}  // namespace wl
