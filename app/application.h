#pragma once
// The application object: every exception that escapes an event or a message
// handler ends that handler only; it is written to the exception log and the
// program carries on, showing nothing.

#include <QApplication>

#include "app/exception_log.h"
#include "ui/window_class.h"

namespace wl {

// Objects outside every window belong to the main window.
inline constexpr const char* kMainWindowClass = "TForm1";

// The class name logged for an exception caught while `receiver` handled an
// event: that of the nearest object up its parent chain that names one.
QString classnamefor(const QObject* receiver);

class WordloomApplication : public QApplication {
 public:
  WordloomApplication(int& argc, char** argv, ExceptionLog& log);
  bool notify(QObject* receiver, QEvent* event) override;
  // `ApplicationEvents1Exception`: one line in the exception log.
  void ApplicationEvents1Exception(const QObject* sender, const std::exception& error);

 private:
  ExceptionLog& log_;
};

}  // namespace wl
