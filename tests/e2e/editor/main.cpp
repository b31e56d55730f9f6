// The end-to-end tests' own editor: its text goes to a file on every change,
// so that a test can read what arrived without touching the clipboard.
//
//   wltesteditor TITLE FILE          one multi-line text field
//   wltesteditor TITLE FILE --form   a user-name field and a password field;
//                                    the file holds the two lines
//
// With WL_EDITOR_TIMES set, each change also appends "MICROSECONDS LENGTH"
// (wall-clock time, text length) to that file, for latency measurements.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>

namespace {

void notetime(qsizetype length) {
  static const QString times = qEnvironmentVariable("WL_EDITOR_TIMES");
  if (times.isEmpty()) return;
  QFile file(times);
  if (!file.open(QIODevice::Append)) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  file.write(QByteArray::number(static_cast<qint64>(now)) + ' ' + QByteArray::number(length) +
             '\n');
}

void save(const QString& path, const QString& text) {
  notetime(text.size());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.toUtf8());
  file.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) return 2;
  const QString title = QString::fromLocal8Bit(argv[1]);
  const QString path = QString::fromLocal8Bit(argv[2]);
  const bool form = argc > 3 && QString(argv[3]) == "--form";

  QWidget window;
  window.setWindowTitle(title);
  window.resize(500, 300);
  auto* layout = new QVBoxLayout(&window);
  save(path, form ? "\n" : "");
  if (form) {
    auto* user = new QLineEdit;
    auto* password = new QLineEdit;
    layout->addWidget(user);
    layout->addWidget(password);
    auto write = [=] { save(path, user->text() + "\n" + password->text()); };
    QObject::connect(user, &QLineEdit::textChanged, write);
    QObject::connect(password, &QLineEdit::textChanged, write);
    user->setFocus();
  } else {
    auto* text = new QPlainTextEdit;
    layout->addWidget(text);
    QObject::connect(text, &QPlainTextEdit::textChanged, [=] { save(path, text->toPlainText()); });
    text->setFocus();
  }
  window.show();
  return application.exec();
}
