/*
 * Builds the header and bottom strip of a window, places them and switches the window between its
 * normal place and the work area. The constructor creates the controls and ties their clicks to
 * the given commands, or to maximizeorrestore(). Positions come from layout(), which reads the
 * window's present size and so has to run again after a resize or a changed caption. The caption
 * of Label6 and the flag maximized_ are kept separately, and maximizeorrestore() uses both.
 */
#include "app/window_frame.h"

#include <QScreen>

#include "resources/pictures.h"
#include "ui/enter_presses.h"

namespace wl {

namespace {

constexpr int kStripHeight = 25;
const QColor kBackground(35, 126, 189);
const char* const kMonitoringHint = "Disable or enable keyboard monitoring";

// Places widgets from right to left: `right` enters as the right edge for this widget and leaves
// as the edge for the next one. With right 790, a width of 50 and a gap of 10, the widget goes to
// x 740 and right becomes 730.
void placeright(QWidget* widget, int& right, int top, int gap) {
  right -= widget->width();
  widget->move(right, top);
  right -= gap;
}

}  // namespace

QRect maximizedgeometry(const QRect& workarea) {
  return workarea;
}

WindowFrame::WindowFrame(QWidget& window, Commands commands)
    : QObject(&window), window_(window), commands_(std::move(commands)) {
  // Each control keeps its design name as its object name.
  Image2 = new HeaderImage(&window);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->ondoubleclick = [this] { maximizeorrestore(); };
  Image4 = new LogoImage(Image2);
  Image4->setObjectName(QStringLiteral("Image4"));
  Image4->oncontrolaltpress = commands_.togglediagnostics;
  Image4->move(12, 10);

  Label13 = headercommand("Label13", "Disable", 8, commands_.togglemonitoring);
  Label7 = headercommand("Label7", "Close to tray", 8, commands_.closetotray);
  Label6 = headercommand("Label6", "Maximize", 8, [this] { maximizeorrestore(); });
  Label5 = headercommand("Label5", "Close", 8, commands_.close);
  Label8 = headercommand("Label8", "Options", 9, commands_.options);
  Label10 = headercommand("Label10", "Help", 9, commands_.help);
  Label9 = headercommand("Label9", "About", 9, commands_.about);

  Image8 = new EnterPresses<QToolButton>(Image2);
  Image8->setObjectName(QStringLiteral("Image8"));
  Image8->setAutoRaise(true);
  Image8->setIconSize({24, 24});
  Image8->setToolTip(QString::fromLatin1(kMonitoringHint));
  Image8->setAccessibleName(QString::fromLatin1(kMonitoringHint));
  Image8->setStyleSheet(QStringLiteral(
      "QToolButton{border:1px solid transparent;outline:none;background:transparent;}"
      "QToolButton:focus{border:1px dotted white;}"));
  Image8->resize(30, 30);
  connect(Image8, &QToolButton::clicked, this, [this] { commands_.togglemonitoring(); });

  Image3 = new QWidget(&window);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setAutoFillBackground(true);
  QPalette strip = Image3->palette();
  strip.setColor(QPalette::Window, kBackground.darker(115));
  Image3->setPalette(strip);
  // The grip gets a function rather than a value, so it can ask for the state as it is at that
  // moment.
  Image5 = new SizeGrip(Image3, [this] { return maximized(); });
  Image5->setObjectName(QStringLiteral("Image5"));
  // This must stay last: it sets the first picture and calls layout(), which uses the labels,
  // Image8, Image3 and Image5 through their pointers.
  showmonitoring(true);
}

HeaderLabel* WindowFrame::headercommand(const char* name, const char* caption, int points,
                                        const std::function<void()>& run) {
  auto* header = new HeaderLabel(QString::fromLatin1(caption), points, Image2);
  header->setObjectName(QString::fromLatin1(name));
  // The lambda holds its own copy of `run`, because the reference may be to a temporary that is
  // gone by the time of a click.
  connect(header, &QPushButton::clicked, this, [run] { run(); });
  return header;
}

QList<QWidget*> WindowFrame::taborder() const {
  return {Label13, Label7, Label6, Label5, Image8, Label8, Label10, Label9};
}

void WindowFrame::layout() {
  const int width = window_.width();
  const int height = window_.height();
  Image2->setGeometry(0, 0, width, kHeaderHeight);
  int right = width - 10;
  // The list runs from the right edge inwards, so on screen the row reads Label13, Label7, Label6,
  // Label5 from left to right.
  for (HeaderLabel* label : {Label5, Label6, Label7, Label13}) placeright(label, right, 6, 10);
  Image8->move(width - 12 - Image8->width(), 34);
  // The lower row starts from the right edge again and ends 6 pixels above the bottom of the
  // header.
  right = width - 10;
  for (HeaderLabel* label : {Label9, Label10, Label8})
    placeright(label, right, kHeaderHeight - label->height() - 6, 14);
  Image3->setGeometry(0, height - kStripHeight, width, kStripHeight);
  Image5->move(Image3->width() - Image5->width() - 2, Image3->height() - Image5->height() - 2);
}

QRect WindowFrame::contentarea() const {
  // Leaves 5 pixels free at the left and right: a window 800 wide gives an area from x 5 that is
  // 790 wide.
  return {5, kHeaderHeight, window_.width() - 10, window_.height() - kHeaderHeight - kStripHeight};
}

void WindowFrame::paintbackground(QPainter& painter) const {
  painter.fillRect(window_.rect(), kBackground);
}

void WindowFrame::showmonitoring(bool on) {
  // The caption names what a click will do, not the present state, so it reads "Disable" while
  // monitoring is on.
  Label13->setCaption(on ? QStringLiteral("Disable") : QStringLiteral("Enable"));
  Image8->setIcon(programpicture(on ? kMonitoringOnPicture : kMonitoringOffPicture));
  layout();
}

void WindowFrame::maximizeorrestore() {
  // The caption picks the branch, not maximized_. After setmaximizecaption("Restore") on a window
  // that was not maximized here, the first click takes the other branch: it turns the caption back
  // to "Maximize" and leaves the geometry alone.
  if (Label6->text() == QStringLiteral("Maximize")) {
    Label6->setCaption(QStringLiteral("Restore"));
    // Taken only when not yet maximized; otherwise the work area would overwrite the normal place
    // and there would be nothing to go back to.
    if (!maximized_) normalgeometry_ = window_.geometry();
    maximized_ = true;
    window_.setGeometry(maximizedgeometry(window_.screen()->availableGeometry()));
  } else {
    Label6->setCaption(QStringLiteral("Maximize"));
    if (maximized_ && normalgeometry_.isValid()) window_.setGeometry(normalgeometry_);
    maximized_ = false;
  }
  layout();
}

void WindowFrame::showmaximizecaption() {
  Label6->setCaption(maximized_ ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
}

void WindowFrame::setmaximizecaption(const QString& caption) {
  // Changes the caption but not maximized_, and does not place the labels again; the caller runs
  // layout() afterwards, as WindowPlacement::apply() does.
  Label6->setCaption(caption);
}

}  // namespace wl
