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
  // Each control keeps its design name as its object name.
  auto make = [this](const char* caption, bool label, const char* name) {
    auto* button = new FlatButton(QString::fromLatin1(caption), label, this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  suiImageButton1 = make("Show all", false, "suiImageButton1");
  suiImageButton4 = make("Search", false, "suiImageButton4");
  addnew = make("Add new", false, "suiImageButton2");
  edit = make("Edit", false, "suiImageButton3");
  duplicate = make("Duplicate", false, "suiImageButton7");
  remove = make("Delete", false, "suiImageButton5");
  execute = make("Execute", false, "suiImageButton6");
  addgroup = make("Add Group", true, "Label1");
  addsubgroup = make("Add Subgroup", true, "Label2");
  deleteselected = make("Delete selected", true, "Label17");
  rename = make("Rename", true, "Label18");
  exportset = make("Export set", true, "Label3");
  loadset = make("Load set", true, "Label4");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FlatEdit1 = new QLineEdit(this);
  FlatEdit1->setObjectName(QStringLiteral("FlatEdit1"));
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
