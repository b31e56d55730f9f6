#include "app/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/application.h"
#include "resources/pictures.h"

#ifndef WL_VERSION
#define WL_VERSION "0.0.0"
#endif

namespace wl {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setProperty(kClassNameProperty, "TForm4");
  setWindowTitle(QStringLiteral("About Wordloom"));
  setWindowIcon(applicationicon());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(10);

  auto* logo = new QLabel(this);
  logo->setPixmap(applicationicon().pixmap(64, 64));
  logo->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Wordloom</b>"), this);
  name->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QStringLiteral("Version " WL_VERSION), this);
  version->setAlignment(Qt::AlignCenter);
  auto* what = new QLabel(QStringLiteral("Type a short trigger and press an action key: "
                                         "Wordloom puts your text in its place, opens a "
                                         "folder, file or address, starts a program or "
                                         "fills in a login."),
                          this);
  what->setWordWrap(true);
  what->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  layout->addWidget(logo);
  layout->addWidget(name);
  layout->addWidget(version);
  layout->addWidget(what);
  layout->addWidget(ok, 0, Qt::AlignCenter);
  setFixedWidth(360);
}

}  // namespace wl
