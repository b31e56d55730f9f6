#pragma once
// The main window (`TForm1`): the borderless frame with its title-bar
// commands, the groups tree and the actions list, the tray icon, and the one
// `Program` that holds the running state. It brings every subsystem up in
// its start-up sequence and down again at the end.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/exception_log.h"
#include "app/frame_parts.h"
#include "app/header_label.h"
#include "app/help.h"
#include "app/program.h"
#include "app/startup_messages.h"
#include "app/startup_sequence.h"
#include "app/view_font.h"
#include "menus/menu_images.h"
#include "menus/popup_menus.h"
#include "menus/screen_edge_watcher.h"
#include "menus/tray_icon.h"
#include "settings/settings_store.h"
#include "settings/window_geometry.h"
#include "ui/actions_model.h"
#include "ui/command_bar.h"
#include "ui/command_prompts.h"
#include "ui/groups_model.h"
#include "ui/item_editor.h"
#include "ui/options_dialog.h"
#include "ui/views.h"

namespace wl {

class AboutBox;
class ItemEditor;
class OptionsDialog;
class PositionMarker;

// The window that maximizing fills: the work area, so that panels and
// taskbars on any edge stay uncovered.
QRect maximizedgeometry(const QRect& workarea);

class MainWindow : public QWidget {
 public:
  MainWindow(std::filesystem::path programfolder, DesktopBackend& services, ExceptionLog& log);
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
  const StartupOutcome& startupoutcome() const { return startup_; }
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
  void EnableDisable1Click();
  // The saved option switches monitoring off at start (the options dialog's
  // creation); a monitoring that did not start stays off.
  void applymonitoringoption();
  void maximizeorrestore();  // "Maximize" / "Restore"
  bool maximized() const { return maximized_; }
  void togglediagnostics();
  void help();
  // Opens a help page in the user's browser; the window tests put their own.
  PageOpener openhelppage = openinbrowser;
  void vtvClick();       // the group fill
  void fillfavorites();  // the tray menu's Favorites

  // The dialogs' share of the program (main_window_dialogs.cpp).
  ItemEditorContext editorcontext(UserPrompts& prompts = standardprompts());
  OptionsContext optionscontext(UserPrompts& prompts = standardprompts());
  // "Add new": the item editor for a new action in the focused group.
  void suiImageButton2Click();
  // "Edit", and a double click on a row's content: the focused row's action.
  void suiImageButton3Click();

  Program& program() { return program_; }
  TrayIcon& tray() { return *tray_; }
  PopupMenus& popupmenus() { return *popups_; }
  MenuImages& menuimages() { return *menuimages_; }
  GroupsModel& groups() { return *groupsmodel_; }
  ActionsModel& actions() { return *actionsmodel_; }
  GroupsView& vtv() { return *vtv_; }
  ActionsView& vtv2() { return *vtv2_; }
  CommandBar& commandbar() { return *commands_; }

  // The editing commands, as the labels, buttons, menus and keys call them.
  void Label1Click();   // "Add Group"
  void Label2Click();   // "Add Subgroup"
  void Label18Click();  // "Rename"
  void settriggeringroups();
  void settriggerinlist();
  void Label17Click();          // "Delete selected": groups
  void suiImageButton5Click();  // "Delete": actions
  void suiImageButton7Click();  // "Duplicate"
  void suiImageButton6Click();  // "Execute"
  void suiImageButton1Click();  // "Show all"
  void suiImageButton4Click();  // "Search"
  void Label3Click();           // "Export set"
  void Replacecurrentset1Click();
  void Apendtocurrentset1Click();
  void vtv2HeaderClick(int column);
  // The questions the commands ask (the real boxes unless a test sets its own).
  void setcommandprompts(CommandPrompts& prompts) { prompts_ = &prompts; }
  // A file dropped on the list opens the item editor for a new action.
  std::function<void(TreeNode& group, char kind, const std::string& path)> opendroppedfile;
  QMenu& loadsetmenu() { return loadsetmenu_; }
  QMenu& groupsmenu() { return groupsmenu_; }
  QMenu& actionsmenu() { return actionsmenu_; }
  ViewFont& groupsfont() { return *font1_; }
  ViewFont& actionsfont() { return *font2_; }
  WindowGeometry currentgeometry() const;
  bool intray() const { return intray_; }
  bool diagnosticsshown() const { return Memo1->isVisible(); }
  HeaderLabel* monitoringlabel() const { return Label13; }
  QToolButton* monitoringpicture() const { return Image8; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildframe();
  void buildpanel();
  void connectitemeditor();
  void connectdialogs();
  void settaborder();
  void layoutheader();
  void layoutactionscaption();
  std::vector<StartupStep> startupsteps();
  MonitoringOffCause monitoringoffcause() const;
  void warnmonitoringoff(MonitoringOffCause cause);
  WindowGeometry centredgeometry();
  void loadwindowposition();
  void applygeometry(const WindowGeometry& geometry);
  void writewindowposition();
  void selectfirstgroup();
  void enablebuttons();
  void showmonitoring(bool on);
  void buildmenus();
  void connectcommands();
  void buildcontextmenus();
  // The commit of the commands; a failed write is told, never raised.
  void commit();
  void tellunsaved(const std::exception& error);
  // A change whose commit could not write the working set is written now,
  // at the latest; true when nothing is left unsaved.
  bool saveunsaved();
  bool triggerpasses(const std::string& trigger);
  std::vector<TreeNode*> selectedgroups();
  std::vector<int> selectedrows() const;
  // `change` alters the shape of the groups tree, which is then read again
  // with these groups selected and the last one focused.
  void reshapegroups(const std::function<void()>& change, const std::vector<TreeNode*>& select);
  void addgroupunder(TreeNode& parent);
  // Fills the list by `fill`. Filled again from where it was (the same group,
  // "Show all" again, another search), the rows still listed keep their
  // selection and focus; otherwise the first row is selected and focused.
  void filllist(const std::function<void()>& fill);
  void restoreexpanded();
  void selectgroup(TreeNode* group, bool keepselection = false);
  void dropongroups(QObject* source, const QModelIndex& target, DropPlace place);
  void filesdropped(const QList<QUrl>& files);
  void loadset(bool append);
  void showlistfill();
  void keyobserved(const TKeyStates& states, const TKeyNames& names);
  void Timer6Timer();
  QToolButton* fontchooser(const QString& caption, ViewFont& font);

  ExceptionLog& log_;
  Program program_;
  Windows windows_;
  StartupOutcome startup_;
  bool destroyed_ = false;
  bool tellingunsaved_ = false;
  bool unsaved_ = false;       // the tree holds changes the working set does not
  std::string unsavedreason_;  // why the last write failed
  bool intray_ = false;
  bool maximized_ = false;
  QRect normalgeometry_;

  HeaderImage* Image2 = nullptr;
  LogoImage* Image4 = nullptr;
  HeaderLabel* Label13 = nullptr;  // "Disable" / "Enable"
  HeaderLabel* Label7 = nullptr;   // "Close to tray"
  HeaderLabel* Label6 = nullptr;   // "Maximize" / "Restore"
  HeaderLabel* Label5 = nullptr;   // "Close"
  HeaderLabel* Label8 = nullptr;   // "Options"
  HeaderLabel* Label10 = nullptr;  // "Help"
  HeaderLabel* Label9 = nullptr;   // "About"
  QToolButton* Image8 = nullptr;   // monitoring picture
  QWidget* panel_ = nullptr;
  // The font picture and caption above each view ("Groups": `Image6` and
  // `Label15`; "Actions": `Image1` and `Label16`) as one button each.
  QToolButton* groupscaption_ = nullptr;
  QToolButton* actionscaption_ = nullptr;
  QSplitter* splitter_ = nullptr;
  GroupsView* vtv_ = nullptr;
  ActionsView* vtv2_ = nullptr;
  CommandPrompts* prompts_ = &standardcommandprompts();
  QMenu loadsetmenu_;
  QMenu groupsmenu_;
  QMenu actionsmenu_;
  CommandBar* commands_ = nullptr;
  QWidget* Image3 = nullptr;  // bottom strip
  SizeGrip* Image5 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // key log of the diagnostic view
  QLineEdit* Edit2 = nullptr;       // word buffer of the diagnostic view
  QTimer Timer6;

  std::unique_ptr<GroupsModel> groupsmodel_;
  std::unique_ptr<ActionsModel> actionsmodel_;
  std::unique_ptr<ViewFont> font1_;
  std::unique_ptr<ViewFont> font2_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<MenuImages> menuimages_;
  std::unique_ptr<PopupMenus> popups_;
  std::unique_ptr<ScreenEdgeWatcher> watcher_;
  WindowGeometry geometry_;
  GeometryProperties geometryproperties_{geometry_};
  SettingsStore geometrystore_{geometryproperties_, kGeometryStoredProps};
};

}  // namespace wl
