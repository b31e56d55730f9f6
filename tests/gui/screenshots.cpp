// Renders every window of the program to a PNG file, as a person would see
// it, on Qt's offscreen platform: wlscreenshots FOLDER.

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/picker_opener.h"
#include "import/import_file.h"
#include "import/import_summary.h"
#include "menus/menu_style.h"
#ifdef WL_HAVE_IBUS
#include "platform/ibus/ibus_backend.h"
#endif
#include "tests/gui/fake_backend.h"
#include "tests/gui/program_folder.h"
#include "ui/item_editor.h"
#include "ui/message_box.h"
#include "ui/options_dialog.h"
#include "ui/position_marker.h"

namespace {

bool save(QWidget& widget, const std::filesystem::path& folder, const char* name) {
  const auto file = folder / (std::string(name) + ".png");
  const bool ok = widget.grab().save(QString::fromStdString(file.string()));
  std::cout << (ok ? "wrote " : "could not write ") << file.string() << '\n';
  return ok;
}

// One action of each kind, as a user would fill it in.
struct Sample {
  char kind;
  const char* name;
  const char* description;
  const char* trigger;
  const char* first;
  const char* second;
};
constexpr Sample kSamples[] = {
    {'0', "item_editor_auto_text", "Signature", "sig", "Kind regards,\nAlice Example", ""},
    {'1', "item_editor_open_folder", "Temporary files", "tmpf", "/tmp", ""},
    {'2', "item_editor_start_application", "Environment", "envr", "/usr/bin/env", "-i"},
    {'3', "item_editor_launch_file", "Manual", "manual", "https://example.org/manual", ""},
    {'4', "item_editor_login", "Mail login", "mlog", "alice", "s3cret"},
};

bool editorshots(wl::MainWindow& window, wl::ItemEditor& editor, wl::test::FakeBackend& services,
                 const std::filesystem::path& out) {
  wl::TreeNode& group = *window.program().tree().root().firstchild();
  bool ok = true;
  // The keyboard focus on a link (first: the platform here activates a
  // window only the first time it shows).
  editor.preparenew(group, '1');
  editor.show();
  editor.Label12->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ok &= save(editor, out, "item_editor_focus_link");
  editor.hide();

  for (const Sample& sample : kSamples) {
    editor.preparenew(group, sample.kind);
    editor.suiEdit1->setText(QString::fromUtf8(sample.description));
    editor.suiEdit2->setText(QString::fromUtf8(sample.trigger));
    if (sample.kind == '0') {
      editor.suiMemo1->setPlainText(QString::fromUtf8(sample.first));
    } else {
      editor.suiEdit3->setText(QString::fromUtf8(sample.first));
      editor.suiEdit4->setText(QString::fromUtf8(sample.second));
    }
    editor.show();
    QApplication::processEvents();
    ok &= save(editor, out, sample.name);
    editor.hide();
  }

  // Three programs on the task bar, one of them with two windows, and this
  // program itself, which the menu leaves out.
  const std::pair<wl::WindowHandle, const char*> windows[] = {
      {11, "/usr/bin/mousepad"},
      {12, "/usr/lib/firefox/firefox"},
      {13, "/usr/bin/mousepad"},
      {14, "/usr/bin/gnome-calculator"},
      {15, wl::FakeDesktop::kOwnPath.data()}};
  for (const auto& [handle, path] : windows) {
    services.fake.focus(handle, path);
    services.taskbar.push_back(handle);
  }
  editor.preparenew(group, '2');
  editor.show();
  QApplication::processEvents();
  editor.Label9Click();
  QApplication::processEvents();
  ok &= save(editor.activeprogramsmenu(), out, "item_editor_active_programs");
  editor.activeprogramsmenu().hide();
  editor.hide();
  return ok;
}

wl::HeaderLabel* headercommand(wl::MainWindow& window, const char* caption) {
  for (wl::HeaderLabel* label : window.findChildren<wl::HeaderLabel*>()) {
    if (label->text() == QLatin1String(caption)) return label;
  }
  return nullptr;
}

// The main window with the keyboard focus on a row of the list that is not
// selected (and "Work" expanded, with the expanded-group picture), on a
// header command and on a command button.
bool focusshots(wl::MainWindow& window, const std::filesystem::path& out) {
  bool ok = true;
  const QModelIndex work = window.library().vtv().model()->index(1, 0);
  window.library().vtv().expand(work);
  wl::ActionsView& list = window.library().vtv2();
  list.selectionModel()->setCurrentIndex(list.model()->index(2, 0), QItemSelectionModel::NoUpdate);
  list.setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ok &= save(window, out, "main_window_focus_row");
  const std::pair<QWidget*, const char*> buttons[] = {
      {headercommand(window, "Options"), "main_window_focus_header"},
      {window.library().commandbar().addnew, "main_window_focus_button"}};
  for (const auto& [button, name] : buttons) {
    if (button == nullptr) return false;
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ok &= save(window, out, name);
  }
  window.library().vtv().collapse(work);
  window.library().vtv().setFocus(Qt::TabFocusReason);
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
  QApplication::setStyle(new wl::MenuStyle);
  wl::ExceptionLog log;
  wl::test::FakeBackend services{folder};
  wl::MainWindow window(folder.folders(), services, log);
  window.FormCreate();
  wl::ItemEditor editor(window.editorcontext());
  wl::AboutBox about(nullptr);
  wl::OptionsDialog options(window.optionscontext(), [&window] { window.program().loadoptions(); },
                            {});
  wl::PositionMarker marker;
  window.setwindows({&editor, &about, &options, &marker});

  bool ok = true;
  window.show();
  QApplication::processEvents();
  ok &= save(window, out, "main_window");
  window.diagnostics().toggle();
  QApplication::processEvents();
  ok &= save(window, out, "main_window_diagnostics");
  window.diagnostics().toggle();
  ok &= focusshots(window, out);

  QMenu& traymenu = window.tray().menu();
  traymenu.popup({100, 100});
  traymenu.setActiveAction(window.tray().EnableDisable1());
  QApplication::processEvents();
  ok &= save(traymenu, out, "tray_menu");
  QMenu& favorites = window.tray().favorites();
  favorites.popup({100, 100});
  favorites.setActiveAction(favorites.actions().value(1));
  QApplication::processEvents();
  ok &= save(favorites, out, "tray_menu_favorites");
  favorites.hide();
  traymenu.hide();

  // The action menu for every action and group at the top of the tree.
  std::vector<wl::TreeNode*> results;
  wl::TreeNode& first = *window.program().tree().root().firstchild();
  for (std::size_t i = 0; i < first.childcount(); ++i) results.push_back(first.child(i));
  results.push_back(window.program().tree().root().child(1));
  window.popupmenus().showmenu(results);
  QMenu& actionmenu = window.popupmenus().actionmenu();
  actionmenu.setActiveAction(actionmenu.actions().value(1));
  QApplication::processEvents();
  ok &= save(actionmenu, out, "action_menu");
  actionmenu.hide();
  window.popupmenus().showscreenedgemenu({400, 0});
  QMenu& edge = window.popupmenus().screenedgemenu();
  edge.setActiveAction(edge.actions().value(0));
  QApplication::processEvents();
  ok &= save(edge, out, "screen_edge_menu");
  edge.hide();

  // The views' context menus and the "Load set" menu, an entry highlighted.
  for (auto [menu, name] :
       {std::pair<QMenu*, const char*>{&window.library().groupsmenu(), "groups_menu"},
        {&window.library().actionsmenu(), "actions_menu"},
        {&window.library().loadsetmenu(), "load_set_menu"}}) {
    menu->popup({100, 100});
    menu->setActiveAction(menu->actions().value(0));
    QApplication::processEvents();
    ok &= save(*menu, out, name);
    menu->hide();
  }

  about.adjustSize();
  about.show();
  QApplication::processEvents();
  ok &= save(about, out, "about_box");
  about.hide();
  // A question and a warning, as the commands and the item editor ask them.
  {
    wl::MessageBox question(&window, wl::MessageKind::question, QStringLiteral("Confirm"),
                            QStringLiteral("Delete selected Actions ?"),
                            wl::MessageBox::Buttons::yescancel);
    question.show();
    QApplication::processEvents();
    ok &= save(question, out, "message_box_confirm");
    wl::MessageBox warning(&editor, wl::MessageKind::warning, QStringLiteral("Warning"),
                           QStringLiteral("A trigger cannot contain any of the following "
                                          "characters:\r\nspace . , ? ! : ;"),
                           wl::MessageBox::Buttons::ok);
    warning.show();
    QApplication::processEvents();
    ok &= save(warning, out, "message_box_warning");
    // The summary after "Append to current set" of an espanso match file.
    const auto espanso = std::filesystem::path(WL_FIXTURES_DIR) / "import/espanso/base.yml";
    wl::MessageBox summary(
        &window, wl::MessageKind::information, QStringLiteral("Load set"),
        QString::fromStdString(wl::importsummary(wl::importfile(espanso), "base.yml")),
        wl::MessageBox::Buttons::ok);
    summary.show();
    QApplication::processEvents();
    ok &= save(summary, out, "message_box_import_summary");
#ifdef WL_HAVE_IBUS
    // After the start where IBus uses another input source.
    wl::MessageBox source(&window, wl::MessageKind::information, QStringLiteral("Wordloom"),
                          QString::fromStdString(wl::inputsourcestep("xkb:us::eng")),
                          wl::MessageBox::Buttons::ok);
    source.show();
    QApplication::processEvents();
    ok &= save(source, out, "message_box_input_source");
#endif
  }
  ok &= editorshots(window, editor, services, out);

  options.addtoignorelist("/usr/bin/mousepad");
  options.addtoignorelist("/usr/lib/firefox/firefox");
  options.show();
  QApplication::processEvents();
  ok &= save(options, out, "options_dialog");
  options.suiImageButton3->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ok &= save(options, out, "options_dialog_focus_button");
  options.hide();
  {
    // On a desktop that tells no program where the mouse is (Wayland).
    services.pointerseen = false;
    wl::OptionsDialog nopointer(
        window.optionscontext(), [] {}, [] {});
    nopointer.show();
    QApplication::processEvents();
    ok &= save(nopointer, out, "options_dialog_without_pointer");
    services.pointerseen = true;
  }

  // The search picker as it opens, and with a query typed.
  window.openpicker();
  wl::PickerWindow& picker = window.picker().window();
  QApplication::processEvents();
  ok &= save(picker, out, "picker");
  picker.setquery(QStringLiteral("re"));
  QApplication::processEvents();
  ok &= save(picker, out, "picker_filtered");
  picker.hide();

  marker.show();
  QApplication::processEvents();
  ok &= save(marker, out, "position_marker");
  marker.hide();

  // The values of an Auto Text's input placeholders, the first one typed.
  wl::InputDialog& inputs = window.inputdialog();
  const std::string labels[] = {"Customer name", "Order number", "Délai de livraison"};
  inputs.askinputs("Order confirmation", labels);
  inputs.fields().front()->setText(QStringLiteral("Zoë Müller"));
  QApplication::processEvents();
  ok &= save(inputs, out, "input_dialog");
  inputs.hide();
  return ok ? 0 : 1;
}
