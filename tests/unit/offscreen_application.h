// Tests that draw pictures or resolve fonts need a QGuiApplication; this makes
// one on the offscreen platform, once, so that they run without a display.
#pragma once

#include <QGuiApplication>

namespace wl::test {

inline void UseOffscreenApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "wordloom-test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

}  // namespace wl::test
