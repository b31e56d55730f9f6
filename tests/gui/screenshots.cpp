// Renders every window of the program to a PNG file, as a person would see
// it, on Qt's offscreen platform: wlscreenshots FOLDER.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/about_box.h"
#include "app/main_window.h"
#include "tests/gui/fake_desktop_services.h"
#include "tests/gui/program_folder.h"
#include "ui/program_windows.h"

namespace {

bool save(QWidget& widget, const std::filesystem::path& folder, const char* name) {
  const auto file = folder / (std::string(name) + ".png");
  const bool ok = widget.grab().save(QString::fromStdString(file.string()));
  std::cout << (ok ? "wrote " : "could not write ") << file.string() << '\n';
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wlscreenshots FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  wl::test::ProgramFolder folder{"default_set.wls", "wlk.dat", "wlm.dat", "help"};
  QApplication application(argc, argv);
  wl::ExceptionLog log;
  wl::test::FakeDesktopServices services;
  wl::MainWindow window(folder.path(), services, log);
  window.FormCreate();
  wl::ItemEditor editor;
  wl::AboutBox about(nullptr);
  wl::OptionsDialog options([&window] { window.program().loadoptions(); }, {});
  wl::PositionMarker marker;
  window.setwindows({&editor, &about, &options, &marker});

  bool ok = true;
  window.show();
  QApplication::processEvents();
  ok &= save(window, out, "main_window");
  window.togglediagnostics();
  QApplication::processEvents();
  ok &= save(window, out, "main_window_diagnostics");
  window.togglediagnostics();

  QMenu& traymenu = window.tray().menu();
  traymenu.popup({100, 100});
  traymenu.setActiveAction(window.tray().EnableDisable1());
  QApplication::processEvents();
  ok &= save(traymenu, out, "tray_menu");
  traymenu.hide();

  about.adjustSize();
  about.show();
  QApplication::processEvents();
  ok &= save(about, out, "about_box");
  about.hide();
  for (auto [dialog, name] : {std::pair<QWidget*, const char*>{&editor, "item_editor"},
                              {&options, "options_dialog"},
                              {&marker, "position_marker"}}) {
    dialog->show();
    QApplication::processEvents();
    ok &= save(*dialog, out, name);
    dialog->hide();
  }
  return ok ? 0 : 1;
}
