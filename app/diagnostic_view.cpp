#include "app/diagnostic_view.h"

#include <QVBoxLayout>

namespace wl {

DiagnosticView::DiagnosticView(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setTabChangesFocus(true);
  Memo1->setFixedHeight(40);
  Memo1->setAccessibleName(QStringLiteral("Key log"));
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setReadOnly(true);
  Edit2->setAccessibleName(QStringLiteral("Word buffer"));
  layout->addWidget(Memo1);
  layout->addWidget(Edit2);
  hide();
  Timer6.setInterval(20);
  connect(&Timer6, &QTimer::timeout, this, [this] { Timer6Timer(); });
  engine_.setkeyobserver(
      [this](const TKeyStates& states, const TKeyNames& names) { keyobserved(states, names); });
}

DiagnosticView::~DiagnosticView() {
  engine_.setkeyobserver({});
}

void DiagnosticView::toggle() {
  const bool show = !shown();
  setVisible(show);
  if (show) {
    Timer6.start();
  } else {
    Timer6.stop();
  }
}

void DiagnosticView::keyobserved(const TKeyStates& states, const TKeyNames& names) {
  if (!shown()) return;
  const std::u16string_view name = names.name();
  QString line = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  line += QStringLiteral("       ") + QString::number(states.KeyInfo.vkCode) +
          QStringLiteral("     ") + QChar(names.KeyChar);
  Memo1->setPlainText(line);
}

void DiagnosticView::Timer6Timer() {
  Edit2->setText(QString::fromStdString(std::string(engine_.wordbuffer())));
}

}  // namespace wl
