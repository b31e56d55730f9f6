// The end-to-end tests' own editor: its text goes to a file on every change,
// so that a test can read what arrived without touching the clipboard.
//
//   wltesteditor TITLE FILE          one multi-line text field
//   wltesteditor TITLE FILE --form   a user-name field and a password field;
//                                    the file holds the two lines
//   ... --paste-delay MS             Ctrl+V fetches the clipboard MS
//                                    milliseconds later, into the field that
//                                    had the focus, as slow programs do
//
// With WL_EDITOR_TIMES set, each change also appends "MICROSECONDS LENGTH"
// (wall-clock time, text length) to that file, for latency measurements.
// With WL_TIMELINE set, each key press that reaches the editor appends
// "MICROSECONDS editor: key" to that file (the paste key "editor: paste
// key"), beside the marks of the program measured.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

// Appends "MICROSECONDS TEXT" (wall-clock time) to the file that the
// environment variable `variable` names, if it names one.
void appendtimed(const char* variable, const QByteArray& text) {
  const QString path = qEnvironmentVariable(variable);
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::Append)) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  file.write(QByteArray::number(static_cast<qint64>(now)) + ' ' + text + '\n');
}

void notetime(qsizetype length) {
  appendtimed("WL_EDITOR_TIMES", QByteArray::number(length));
}

void marktimeline(const char* label) {
  appendtimed("WL_TIMELINE", label);
}

// Marks the key presses that reach the editor on the timeline.
class KeyMarks : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const bool paste = static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
      marktimeline(paste ? "editor: paste key" : "editor: key");
    }
    return false;
  }
};

// Replaced whole by a rename, so that a reader never sees half a text; not
// flushed to disk, so that a change costs what a change in an editor costs
// (a flush on each change would make every key of an expansion slow).
void save(const QString& path, const QString& text) {
  notetime(text.size());
  const QString temporary = path + QStringLiteral(".new");
  QFile file(temporary);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(text.toUtf8());
  file.close();
  std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
}

// Holds Ctrl+V back and pastes later into the field it was meant for.
class LatePaste : public QObject {
 public:
  explicit LatePaste(int delayms) : delayms_(delayms) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      return false;
    }
    QPointer<QObject> field(target);
    QTimer::singleShot(delayms_, [field] {
      if (auto* line = qobject_cast<QLineEdit*>(field)) line->paste();
      if (auto* text = qobject_cast<QPlainTextEdit*>(field)) text->paste();
    });
    return true;
  }

 private:
  int delayms_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) return 2;
  KeyMarks keymarks;
  if (qEnvironmentVariableIsSet("WL_TIMELINE")) application.installEventFilter(&keymarks);
  const QString title = QString::fromLocal8Bit(argv[1]);
  const QString path = QString::fromLocal8Bit(argv[2]);
  const QStringList options = QApplication::arguments().mid(3);
  const bool form = options.contains("--form");
  const qsizetype delayat = options.indexOf("--paste-delay");
  LatePaste latepaste(delayat >= 0 && delayat + 1 < options.size() ? options[delayat + 1].toInt()
                                                                   : 0);
  const bool late = delayat >= 0;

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
    if (late) {
      user->installEventFilter(&latepaste);
      password->installEventFilter(&latepaste);
    }
    auto write = [=] { save(path, user->text() + "\n" + password->text()); };
    QObject::connect(user, &QLineEdit::textChanged, write);
    QObject::connect(password, &QLineEdit::textChanged, write);
    user->setFocus();
  } else {
    auto* text = new QPlainTextEdit;
    layout->addWidget(text);
    if (late) text->installEventFilter(&latepaste);
    QObject::connect(text, &QPlainTextEdit::textChanged, [=] { save(path, text->toPlainText()); });
    text->setFocus();
  }
  window.show();
  return application.exec();
}
