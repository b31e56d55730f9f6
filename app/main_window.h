#pragma once
// The main window (`TForm1`), put together from its parts: the borderless
// frame, the library panel with the groups tree, the actions list and their
// commands, the diagnostic view, the window's placement and its start-up,
// the tray icon and the popup menus, and the one `Program` that holds the
// running state. It brings every subsystem up in its start-up sequence and
// down again at the end.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/diagnostic_view.h"
#include "app/exception_log.h"
#include "app/help.h"
#include "app/program.h"
#include "app/startup_messages.h"
#include "app/startup_sequence.h"
#include "app/view_font.h"
#include "app/window_frame.h"
#include "app/window_placement.h"
#include "app/window_startup.h"
#include "menus/menu_images.h"
#include "menus/popup_menus.h"
#include "menus/screen_edge_watcher.h"
#include "menus/tray_icon.h"
#include "ui/command_prompts.h"
#include "ui/input_dialog.h"
#include "ui/item_editor.h"
#include "ui/library_panel.h"
#include "ui/options_dialog.h"

namespace wl {

class AboutBox;
class ItemEditor;
class OptionsDialog;
class PickerOpener;
class PositionMarker;

class MainWindow : public QWidget {
 public:
  MainWindow(const ProgramFolders& folders, DesktopBackend& services, ExceptionLog& log);
  ~MainWindow() override;

  // The other windows, created after this one.
  struct Windows {
    ItemEditor* editor = nullptr;
    AboutBox* about = nullptr;
    OptionsDialog* options = nullptr;
    PositionMarker* marker = nullptr;
  };
  void setwindows(const Windows& windows);

  // `FormCreate`: the tray icon and the centred window, then the start-up
  // sequence; the names of the steps that completed. When keyboard monitoring
  // did not start, the display shows it off and a warning box tells why.
  const std::vector<std::string>& FormCreate();
  const StartupOutcome& startupoutcome() const { return startup_->outcome(); }
  // The keyboard-hook library's own stop, called by the shut-down.
  std::function<void()> KeyboardHook_Stop;
  // `FormDestroy`: the hooks stop and winpos.ini is written; once.
  void FormDestroy();
  // `WMQueryEndSession`: the mouse hook stops and settings.ini is written.
  void WMQueryEndSession();

  void showmainwindow();  // "Show Wordloom"
  void closetotray();     // "Close to tray"
  void starttotray();     // a first argument: only the tray icon shows
  void endprogram();      // "Close", "Exit program"
  // "Disable" / "Enable", the monitoring picture and the tray's entry.
  void togglemonitoring();
  // The saved option switches monitoring off at start (the options dialog's
  // creation); a monitoring that did not start stays off.
  void applymonitoringoption();
  void help();
  // Opens a help page in the user's browser; the window tests put their own.
  PageOpener openhelppage = openinbrowser;
  void fillfavorites();  // the tray menu's Favorites
  void openpicker();     // the search picker over the actions

  // The dialogs' share of the program (main_window_dialogs.cpp).
  ItemEditorContext editorcontext(UserPrompts& prompts = standardprompts());
  OptionsContext optionscontext(UserPrompts& prompts = standardprompts());
  // The questions the window and its commands ask (the real boxes unless a
  // test sets its own).
  void setcommandprompts(CommandPrompts& prompts);
  bool intray() const { return intray_; }

  Program& program() { return program_; }
  WindowFrame& frame() { return *frame_; }
  LibraryPanel& library() { return *library_; }
  DiagnosticView& diagnostics() { return *diagnostics_; }
  const WindowPlacement& placement() const { return *placement_; }
  TrayIcon& tray() { return *tray_; }
  PopupMenus& popupmenus() { return *popups_; }
  MenuImages& menuimages() { return *menuimages_; }
  PickerOpener& picker() { return *picker_; }
  InputDialog& inputdialog() { return *inputdialog_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildlibrary();
  void connectfont(QToolButton* caption, ViewFont& font);
  void connectdialogs();
  void settaborder();
  void showoptions();
  void showabout();
  void warnmonitoringoff(MonitoringOffCause cause);
  void asktypingsetupstep();
  void showmonitoring(bool on);
  void buildmenus();

  ExceptionLog& log_;
  Program program_;
  Windows windows_;
  bool destroyed_ = false;
  bool intray_ = false;
  CommandPrompts* prompts_ = &standardcommandprompts();

  WindowFrame* frame_ = nullptr;
  LibraryPanel* library_ = nullptr;
  DiagnosticView* diagnostics_ = nullptr;
  std::unique_ptr<ViewFont> font1_;
  std::unique_ptr<ViewFont> font2_;
  std::unique_ptr<WindowPlacement> placement_;
  std::unique_ptr<WindowStartup> startup_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<MenuImages> menuimages_;
  std::unique_ptr<PopupMenus> popups_;
  std::unique_ptr<ScreenEdgeWatcher> watcher_;
  std::unique_ptr<PickerOpener> picker_;
  std::unique_ptr<InputDialog> inputdialog_;
};

}  // namespace wl
