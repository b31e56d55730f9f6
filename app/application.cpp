#include "app/application.h"

#include <QVariant>

namespace wl {

QString classnamefor(const QObject* receiver) {
  for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
    const QVariant name = object->property(kClassNameProperty);
    if (name.isValid()) return name.toString();
  }
  return kMainWindowClass;
}

WordloomApplication::WordloomApplication(int& argc, char** argv, ExceptionLog& log)
    : QApplication(argc, argv), log_(log) {}

bool WordloomApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ApplicationEvents1Exception(receiver, error);
  }
  return false;
}

void WordloomApplication::ApplicationEvents1Exception(const QObject* sender,
                                                      const std::exception& error) {
  log_.add(error.what(), classnamefor(sender).toStdString());
}

}  // namespace wl
