#include "ui/command_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace wl {

namespace {
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kGrey(0xCC, 0xCC, 0xCC);
const QColor kBlue(0x4F, 0x82, 0xCB);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kLabelHover(0x88, 0xAC, 0x0B);
}  // namespace

FlatButton::FlatButton(const QString& caption, bool underlinehover, QWidget* parent)
    : EnterPresses<QPushButton>(caption, parent), underlinehover_(underlinehover), colour_(kBlue) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(caption);
  restyle();
}

void FlatButton::setcolour(QColor colour) {
  colour_ = colour;
  restyle();
}

void FlatButton::restyle() {
  const QColor shown = underlinehover_ && hover_ ? kLabelHover : colour_;
  const bool underline = underlinehover_ && hover_;
  setStyleSheet(
      QStringLiteral(
          "QPushButton{color:%1;font-weight:bold;background:transparent;"
          "border:1px solid transparent;outline:none;padding:1px 5px;text-decoration:%2;}"
          "QPushButton:focus{border:1px dotted %1;}")
          .arg(shown.name(), underline ? QStringLiteral("underline") : QStringLiteral("none")));
}

void FlatButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  restyle();
  EnterPresses<QPushButton>::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
  hover_ = false;
  restyle();
  EnterPresses<QPushButton>::leaveEvent(event);
}

CommandBar::CommandBar(QWidget* parent) : QWidget(parent) {
  auto make = [this](const char* caption, bool label) {
    return new FlatButton(QString::fromLatin1(caption), label, this);
  };
  suiImageButton1 = make("Show all", false);
  suiImageButton4 = make("Search", false);
  addnew = make("Add new", false);
  edit = make("Edit", false);
  duplicate = make("Duplicate", false);
  remove = make("Delete", false);
  execute = make("Execute", false);
  addgroup = make("Add Group", true);
  addsubgroup = make("Add Subgroup", true);
  deleteselected = make("Delete selected", true);
  rename = make("Rename", true);
  exportset = make("Export set", true);
  loadset = make("Load set", true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FlatEdit1 = new QLineEdit(this);
  FlatEdit1->setAccessibleName(QStringLiteral("Search"));
  FlatEdit1->setPlaceholderText(QStringLiteral("Search"));
  FlatEdit1->setFixedWidth(160);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FlatEdit1);
  buttons->addWidget(suiImageButton4);
  buttons->addWidget(suiImageButton1);
  buttons->addStretch(1);
  for (FlatButton* button : {addnew, edit, duplicate, remove, execute}) buttons->addWidget(button);
  auto* labels = new QHBoxLayout;
  for (FlatButton* label : {addgroup, addsubgroup, deleteselected, rename})
    labels->addWidget(label);
  labels->addStretch(1);
  labels->addWidget(exportset);
  labels->addWidget(loadset);
  layout->addLayout(labels);
  layout->addLayout(buttons);
}

QList<QWidget*> CommandBar::taborder() const {
  return {addgroup,        addsubgroup,     deleteselected, rename, exportset, loadset, FlatEdit1,
          suiImageButton4, suiImageButton1, addnew,         edit,   duplicate, remove,  execute};
}

void CommandBar::enablebuttons(bool groupselected, bool rowselected, bool anygroup) {
  setUpdatesEnabled(false);
  auto bylist = [&](bool selected, QColor on) { return anygroup && selected ? on : kGrey; };
  suiImageButton1->setcolour(anygroup ? kOlive : kGrey);
  suiImageButton4->setcolour(anygroup ? kOlive : kGrey);
  addnew->setcolour(bylist(groupselected, kBlue));
  edit->setcolour(bylist(rowselected, kBlue));
  duplicate->setcolour(bylist(rowselected, kBlue));
  remove->setcolour(bylist(rowselected, kRed));
  execute->setcolour(bylist(rowselected, kBlue));
  for (FlatButton* label : {addsubgroup, deleteselected, rename}) label->setEnabled(groupselected);
  setUpdatesEnabled(true);
}

}  // namespace wl
