// GoogleTest with the program's application object on a private Xvfb, and
// the menu style the program installs; the tests skip when no X server can
// be started.
#include <gtest/gtest.h>

#include <iostream>

#include "app/application.h"
#include "menus/menu_style.h"
#include "tests/unit/hooks/private_display.h"

namespace wl::test {
bool x11displayready = false;
}  // namespace wl::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<wl::test::PrivateDisplay> display;
  if (!GTEST_FLAG_GET(list_tests)) {
    display = std::make_unique<wl::test::PrivateDisplay>();
    wl::test::x11displayready = display->ready();
    if (!display->ready()) std::cerr << "no private X server: " << display->problem() << '\n';
  }
  qputenv("QT_QPA_PLATFORM", wl::test::x11displayready ? "xcb" : "offscreen");
  wl::ExceptionLog log;
  wl::WordloomApplication application(argc, argv, log);
  QApplication::setStyle(new wl::MenuStyle);
  const int result = RUN_ALL_TESTS();
  return result;
}
