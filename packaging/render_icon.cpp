// wl_render_icon SVG SIZE PNG: the picture drawn at SIZE x SIZE pixels, for
// the icon theme's fixed sizes.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: wl_render_icon SVG SIZE PNG\n";
    return 2;
  }
  // Must precede QGuiApplication, which loads its platform plugin on construction; offscreen needs
  // no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  // toInt gives 0 for text that is not a number, so "abc" is refused below like 0 or -5.
  const int size = QString::fromLatin1(argv[2]).toInt();
  if (!renderer.isValid() || size <= 0) {
    std::cerr << "wl_render_icon: cannot draw " << argv[1] << " at " << argv[2] << " pixels\n";
    return 1;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, which would show wherever the drawing leaves gaps.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::cerr << "wl_render_icon: cannot write " << argv[3] << '\n';
    return 1;
  }
  return 0;
}
