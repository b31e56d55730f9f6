#include "app/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "resources/pictures.h"

#ifndef WL_VERSION
#define WL_VERSION "0.0.0"
#endif

namespace wl {

namespace {

constexpr int kWidth = 360;
constexpr int kLogoSize = 64;

// The heading: the badge, the name and the version on the white panel that
// moves the window.
HeadingPanel* heading(QWidget* parent) {
  auto* panel = new HeadingPanel(parent);
  auto* logo = new QLabel(panel);
  logo->setPixmap(applicationicon().pixmap(kLogoSize, kLogoSize));
  auto* name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Wordloom</b>"), panel);
  auto* version = captionlabel(QStringLiteral("Version " WL_VERSION), panel);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addStretch(1);
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addStretch(1);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(12, 9, 12, 9);
  row->setSpacing(14);
  row->addWidget(logo);
  row->addLayout(texts, 1);
  return panel;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : FramedDialog("TForm4", parent) {
  setWindowTitle(QStringLiteral("About Wordloom"));
  setAccessibleName(windowTitle());
  setWindowIcon(applicationicon());

  auto* what = new QLabel(QStringLiteral("Type a short trigger and press an action key: "
                                         "Wordloom puts your text in its place, opens a "
                                         "folder, file or address, starts a program or "
                                         "fills in a login."),
                          this);
  what->setWordWrap(true);
  ok_ = new ImageButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);  // inside the frame
  layout->setSpacing(0);
  layout->addWidget(heading(this));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 14, 14, 13);
  body->setSpacing(16);
  body->addWidget(what);
  body->addWidget(ok_, 0, Qt::AlignRight);
  layout->addLayout(body);
  setFixedWidth(kWidth);
}

}  // namespace wl
