// wl_contact_sheet FILE.png: draws every picture of the program on one sheet,
// at the sizes and on the grounds where the program shows them, so that a
// person can look them over.
#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "resources/pictures.h"

namespace {

constexpr int kMargin = 16;
constexpr int kCell = 72;
const QColor kWindowBlue(35, 126, 189);

// Lays the sheet out from top to bottom. y_ is the top of the next free row: each drawing method
// starts there and moves it past what it drew, so the order of the calls is the order on the
// sheet. The painter is only referred to and must outlive the sheet.
class Sheet {
 public:
  explicit Sheet(QPainter& painter) : painter_(painter) {}

  void Caption(const QString& text) {
    y_ += 8;
    painter_.setPen(QColor(40, 40, 40));
    // drawText takes the baseline, not the top, so the text starts 12 pixels lower.
    painter_.drawText(kMargin, y_ + 12, text);
    y_ += 18;
  }

  // One row of program pictures at `size` on `ground`.
  void ProgramRow(int size, QColor ground, QIcon::Mode mode = QIcon::Normal) {
    const int height = size + 16;
    // One strip lies under all the cells: 9 cells of 72 pixels make it 648 wide.
    painter_.fillRect(kMargin, y_, kCell * wl::kProgramPictureCount, height, ground);
    for (int i = 0; i < wl::kProgramPictureCount; ++i) {
      const QPixmap pixmap = wl::programpicture(i).pixmap(QSize(size, size), mode);
      // Centres the picture in its cell, so that rows of different sizes line up in columns: 16
      // pixels leave 28 on either side, 48 leave 12.
      painter_.drawPixmap(kMargin + i * kCell + (kCell - size) / 2, y_ + 8, pixmap);
    }
    y_ += height + 4;
  }

  void Row(const QList<QPixmap>& pixmaps, QColor ground) {
    int height = 0;
    // The tallest picture decides how far the next row moves down; smaller ones stay aligned at
    // the top.
    for (const QPixmap& pixmap : pixmaps) height = std::max(height, pixmap.height());
    int x = kMargin;
    for (const QPixmap& pixmap : pixmaps) {
      painter_.fillRect(x, y_, pixmap.width() + 16, pixmap.height() + 16, ground);
      painter_.drawPixmap(x + 8, y_ + 8, pixmap);
      // Each ground is 16 wider than its picture, so a step of 24 leaves a gap of 8 between
      // neighbours.
      x += pixmap.width() + 24;
    }
    // 16 for the ground's border above and below the picture, and 4 to the next row.
    y_ += height + 20;
  }

  // The 16-pixel pictures four times enlarged, pixel by pixel.
  void Enlarged(QColor ground) {
    QList<QPixmap> pixmaps;
    for (int i = 0; i < wl::kProgramPictureCount; ++i) {
      const QImage small = wl::programpicture(i).pixmap(QSize(16, 16)).toImage();
      // The fast transformation does not smooth: each pixel becomes a plain block of 4 by 4, which
      // shows whether edges sit on the pixel grid.
      pixmaps << QPixmap::fromImage(
          small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    Row(pixmaps, ground);
  }

  // The main window's top and bottom as the frame shows them.
  void Frame(int width) {
    const QPixmap header = wl::headerimage();
    // Drawing into a rectangle stretches the header when the width differs from its design width,
    // as in the row of 928 pixels.
    painter_.drawPixmap(QRect(kMargin, y_, width, wl::kHeaderHeight), header);
    painter_.drawPixmap(kMargin + 8, y_ + 6, wl::logoimage());
    // The white pen also serves for the text on the blue strip below; Caption sets its own colour,
    // so it need not be restored.
    painter_.setPen(Qt::white);
    QFont font = painter_.font();
    font.setBold(true);
    painter_.setFont(font);
    painter_.drawText(kMargin + width - 290, y_ + 18, "Disable   Close to tray   Maximize   Close");
    painter_.drawText(kMargin + width - 170, y_ + 112, "Options   Help   About");
    y_ += wl::kHeaderHeight;
    painter_.fillRect(kMargin, y_, width, 60, kWindowBlue);
    painter_.drawPixmap(kMargin + 8, y_ + 6, wl::fontpicture());
    painter_.drawText(kMargin + 30, y_ + 18, "Groups");
    painter_.drawPixmap(kMargin + width - wl::kGripSize, y_ + 60 - wl::kGripSize, wl::gripimage());
    // The painter keeps its font between calls, so without this the next caption would be bold.
    font.setBold(false);
    painter_.setFont(font);
    // The strip's 60 pixels and a gap of 8.
    y_ += 68;
  }

  int y() const { return y_; }

 private:
  QPainter& painter_;
  int y_ = kMargin;
};

QList<QPixmap> ApplicationSizes() {
  QList<QPixmap> result;
  // The sizes lie on both sides of 32, where the icon changes from its small design to its
  // detailed one.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    result << wl::applicationicon().pixmap(QSize(size, size));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wl_contact_sheet FILE.png\n");
    return 2;
  }
  // Pixmaps and fonts need the application object, so it comes before all drawing.
  QGuiApplication application(argc, argv);
  QImage image(960, 1480, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(236, 238, 240));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Sheet sheet(painter);

  sheet.Caption("Program pictures 0-8 at 16 px: on white, on the window's blue, on a dark panel");
  sheet.ProgramRow(16, Qt::white);
  sheet.ProgramRow(16, kWindowBlue);
  sheet.ProgramRow(16, QColor(45, 45, 48));
  sheet.Caption("The same at 16 px, enlarged four times");
  sheet.Enlarged(Qt::white);
  sheet.Caption("At 16 px disabled, at 24, 32 and 48 px");
  sheet.ProgramRow(16, Qt::white, QIcon::Disabled);
  sheet.ProgramRow(24, Qt::white);
  sheet.ProgramRow(32, Qt::white);
  sheet.ProgramRow(48, Qt::white);
  sheet.Caption("Application icon from 16 to 256 px");
  sheet.Row(ApplicationSizes(), Qt::white);
  sheet.Caption("The group and the expanded group at 16, 24 and 32 px");
  QList<QPixmap> groups;
  for (int size : {16, 24, 32}) {
    // Closed and open group alternate, so that each size shows the two side by side.
    groups << wl::programpicture(wl::kFolderPicture).pixmap(size, size)
           << wl::expandedgrouppicture().pixmap(size, size);
  }
  sheet.Row(groups, Qt::white);
  sheet.Caption("Kind pictures 0-4, lock, help, font and grip");
  QList<QPixmap> editor;
  for (int kind = 0; kind < wl::kKindPictureCount; ++kind) editor << wl::kindpicture(kind);
  editor << wl::lockpicture() << wl::helppicture() << wl::fontpicture() << wl::gripimage();
  sheet.Row(editor, Qt::white);
  sheet.Row({wl::fontpicture(), wl::gripimage(), wl::helppicture()}, kWindowBlue);
  sheet.Caption("Options heading and the custom-position marker");
  sheet.Row({wl::optionspicture(), wl::markerpicture()}, Qt::white);
  sheet.Caption("The frame at design width and wider");
  sheet.Frame(wl::kHeaderDesignWidth);
  sheet.Frame(928);
  // Drawing must be finished before the image is copied and saved.
  painter.end();
  // The format is not given, so Qt picks it by the suffix of the file name.
  if (!image.copy(0, 0, image.width(), sheet.y() + kMargin).save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "wl_contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
