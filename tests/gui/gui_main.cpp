// GoogleTest on Qt's offscreen platform: one application for every test,
// logging into `applicationlog()`.
#include <gtest/gtest.h>

#include "tests/gui/gui_main.h"

namespace wl::test {
ExceptionLog& applicationlog() {
  static ExceptionLog log;
  return log;
}
}  // namespace wl::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  wl::WordloomApplication application(argc, argv, wl::test::applicationlog());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
