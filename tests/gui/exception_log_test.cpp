// The exception log: an exception in any handler is one line, the program
// carries on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "app/application.h"
#include "tests/gui/gui_main.h"

namespace wl {
namespace {

class ThrowingWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("Access violation");
    return QWidget::event(event);
  }
};

TEST(ExceptionLog, LineFormat) {
  EXPECT_EQ(exceptionline("List index out of bounds (3)", "TForm1"),
            "[EXCEPTION] List index out of bounds (3)_TForm1");
  EXPECT_EQ(exceptionline("", "TForm5"), "[EXCEPTION] _TForm5");
}

TEST(ExceptionLog, AnExceptionInAHandlerIsLoggedWithItsWindowsClass) {
  const std::size_t before = test::applicationlog().lines().size();
  QWidget options;
  options.setProperty(kClassNameProperty, "TForm5");
  ThrowingWidget control(&options);
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&control, &event);
  // The handler ended; the program carries on and handles the next event.
  QEvent again(QEvent::User);
  QCoreApplication::sendEvent(&control, &again);
  const auto& lines = test::applicationlog().lines();
  ASSERT_EQ(lines.size(), before + 2);
  EXPECT_EQ(lines[before], "[EXCEPTION] Access violation_TForm5");

  // An object outside every window belongs to the main window.
  QObject loose;
  EXPECT_EQ(classnamefor(&loose), "TForm1");
}

}  // namespace
}  // namespace wl
