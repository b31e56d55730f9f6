#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <iostream>

#include "app/about_box.h"
#include "app/help.h"
#include "app/startup_messages.h"
#include "library/working_set.h"
#include "menus/menu_entries.h"
#include "resources/pictures.h"
#include "ui/column_widths.h"
#include "ui/focus_keeper.h"
#include "ui/item_editor.h"
#include "ui/message_box.h"
#include "ui/options_dialog.h"
#include "ui/qt_text.h"
#include "ui/view_delegate.h"
#include "ui/window_class.h"

namespace wl {

namespace {

constexpr int kStripHeight = 25;
constexpr int kMinimumWidth = 729;
constexpr int kMinimumHeight = 500;
constexpr int kGroupsMinimum = 150;
constexpr int kGroupsMaximum = 500;
const QColor kBackground(35, 126, 189);
const char* const kFontHint = "-Click to set font\n-Right click to restore original font";
const char* const kMonitoringHint = "Disable or enable keyboard monitoring";

// The look of both views: odd rows, selection, green column headers; the
// view that has the focus is framed in the selection's blue.
const char* const kViewStyle =
    "QTreeView{background:white;"
    "selection-background-color:#2C8CC7;selection-color:white;border:1px solid #B6D5E8;}"
    "QTreeView:focus{border-color:#2C8CC7;}"
    "QHeaderView::section{background:#93BC0C;color:white;font-weight:bold;border:none;"
    "border-right:1px solid #B6D59A;padding:2px 4px;}"
    "QHeaderView::section:last{border-right:none;}";

void placeright(QWidget* widget, int& right, int top, int gap) {
  right -= widget->width();
  widget->move(right, top);
  right -= gap;
}

}  // namespace

QRect maximizedgeometry(const QRect& workarea) {
  return workarea;
}

MainWindow::MainWindow(std::filesystem::path programfolder, DesktopBackend& services,
                       ExceptionLog& log)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      log_(log),
      program_(std::move(programfolder), services, log) {
  setProperty(kClassNameProperty, "TForm1");
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("Wordloom"));
  setWindowIcon(applicationicon());
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(752, 556);
  buildframe();
  buildpanel();
  connectitemeditor();
  settaborder();
  // A closing dialog gives the focus back to the control that opened it.
  new FocusKeeper(vtv_, this);
  tray_ = std::make_unique<TrayIcon>(
      program_.desktop().timers, program_.options(),
      TrayIcon::Commands{[this] { EnableDisable1Click(); }, [this] { showmainwindow(); },
                         [this] { endprogram(); }},
      this);
  buildmenus();
  Timer6.setInterval(20);
  connect(&Timer6, &QTimer::timeout, this, [this] { Timer6Timer(); });
  program_.engine().setkeyobserver(
      [this](const TKeyStates& states, const TKeyNames& names) { keyobserved(states, names); });
  program_.keyhook().errorbox = [this](const std::string& text) {
    showmessage(this, MessageKind::error, QStringLiteral("Wordloom"), QString::fromStdString(text));
  };
  program_.workingset().setrefillhook([this] { vtvClick(); });
  program_.workingset().setnoticehook([this](const std::string& text) {
    std::cerr << "wordloom: " << text << '\n';
    prompts_->warning(this, QStringLiteral("Warning!"), QString::fromStdString(text));
  });
}

MainWindow::~MainWindow() {
  FormDestroy();
}

void MainWindow::setwindows(const Windows& windows) {
  windows_ = windows;
  connectdialogs();
  program_.seteditingopen([this] {
    // A cell being edited in place counts as a dialog: typing there never expands.
    if (vtv_->editing() || vtv2_->editing()) return true;
    return (windows_.editor != nullptr && windows_.editor->isVisible()) ||
           (windows_.options != nullptr && windows_.options->isVisible());
  });
}

namespace {
ScreenPoint pointer() {
  const QPoint where = QCursor::pos();
  return {where.x(), where.y()};
}
}  // namespace

void MainWindow::buildmenus() {
  menuimages_ = std::make_unique<MenuImages>(desktopshellicon);
  Engine& engine = program_.engine();
  // The key that opened the menu goes on first: the menu's keyboard grab
  // needs the keyboard free.
  auto popup = [this](QMenu& menu, ScreenPoint where) {
    program_.letkeygo();
    menu.popup(QPoint(where.left, where.top));
  };
  MenuDesktop desktop{pointer,
                      // No caret position can be had from other programs here: the menu
                      // opens at the pointer.
                      [] {
                        return ScreenPoint{0, 0};
                      },
                      popup, [this] { program_.services().flushwindowsystem(); }};
  popups_ = std::make_unique<PopupMenus>(
      engine, program_.tree(), program_.options(), *menuimages_, program_.desktop().timers, desktop,
      PopupMenus::FixedEntries{[this] { EnableDisable1Click(); }, [this] { showmainwindow(); },
                               [this] { endprogram(); }});
  engine.setactionmenu(popups_.get());
  watcher_ = std::make_unique<ScreenEdgeWatcher>(
      program_.desktop().timers, program_.options(),
      ScreenEdgeWatcher::Desktop{
          pointer, [] { return QGuiApplication::primaryScreen()->geometry().width(); },
          [&engine] { return engine.menumode(); },
          [this](ScreenPoint where) { popups_->showscreenedgemenu(where); },
          [this] { popups_->pointermoved(); }});
  program_.setonmousemessage([this] { watcher_->mousemessage(); });
  connect(&tray_->menu(), &QMenu::aboutToShow, this, [this] { fillfavorites(); });
  program_.settings().effects().setfavoritesrebuild([this] { fillfavorites(); });
}

void MainWindow::fillfavorites() {
  popups_->fillfavorites(tray_->favorites(), *tray_->Favorites1());
}

void MainWindow::buildframe() {
  Image2 = new HeaderImage(this);
  Image2->ondoubleclick = [this] { maximizeorrestore(); };
  Image4 = new LogoImage(Image2);
  Image4->oncontrolaltpress = [this] { togglediagnostics(); };
  Image4->move(12, 10);

  auto label = [this](const char* caption, int points, void (MainWindow::*command)()) {
    auto* header = new HeaderLabel(QString::fromLatin1(caption), points, Image2);
    connect(header, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    return header;
  };
  Label13 = label("Disable", 8, &MainWindow::EnableDisable1Click);
  Label7 = label("Close to tray", 8, &MainWindow::closetotray);
  Label6 = label("Maximize", 8, &MainWindow::maximizeorrestore);
  Label5 = label("Close", 8, &MainWindow::endprogram);
  Label8 = new HeaderLabel(QStringLiteral("Options"), 9, Image2);
  connect(Label8, &QPushButton::clicked, this, [this] {
    if (windows_.options == nullptr) return;
    windows_.options->move(geometry().center() - windows_.options->rect().center());
    windows_.options->exec();
  });
  Label10 = label("Help", 9, &MainWindow::help);
  Label9 = new HeaderLabel(QStringLiteral("About"), 9, Image2);
  connect(Label9, &QPushButton::clicked, this, [this] {
    if (windows_.about == nullptr) return;
    windows_.about->adjustSize();
    windows_.about->move(geometry().center() - windows_.about->rect().center());
    windows_.about->exec();
  });

  Image8 = new EnterPresses<QToolButton>(Image2);
  Image8->setAutoRaise(true);
  Image8->setIconSize({24, 24});
  Image8->setToolTip(QString::fromLatin1(kMonitoringHint));
  Image8->setAccessibleName(QString::fromLatin1(kMonitoringHint));
  Image8->setStyleSheet(QStringLiteral(
      "QToolButton{border:1px solid transparent;outline:none;background:transparent;}"
      "QToolButton:focus{border:1px dotted white;}"));
  Image8->resize(30, 30);
  connect(Image8, &QToolButton::clicked, this, [this] { EnableDisable1Click(); });

  Image3 = new QWidget(this);
  Image3->setAutoFillBackground(true);
  QPalette strip = Image3->palette();
  strip.setColor(QPalette::Window, kBackground.darker(115));
  Image3->setPalette(strip);
  Image5 = new SizeGrip(Image3, [this] { return maximized(); });
  showmonitoring(true);
}

// Tab follows the window from top to bottom and left to right: the title-bar
// commands, the monitoring picture below them, "Options", "Help" and "About",
// the view captions, the views, the diagnostic boxes when they show, and the
// two rows of controls below the views.
void MainWindow::settaborder() {
  QList<QWidget*> chain = {Label13, Label7,  Label6, Label5,         Image8,
                           Label8,  Label10, Label9, groupscaption_, actionscaption_,
                           vtv_,    vtv2_,   Memo1,  Edit2};
  chain += commands_->taborder();
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QToolButton* MainWindow::fontchooser(const QString& caption, ViewFont& font) {
  auto* button = new EnterPresses<QToolButton>(panel_);
  button->setText(caption);
  button->setAccessibleName(caption);
  button->setIcon(QIcon(fontpicture()));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setStyleSheet(QStringLiteral(
      "QToolButton{border:1px solid transparent;outline:none;color:#1E5A8C;font-weight:bold;"
      "background:transparent;}"
      "QToolButton:focus{border:1px dotted #1E5A8C;}"));
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(button, &QToolButton::clicked, this, [this, &font] { font.choose(this); });
  connect(button, &QToolButton::customContextMenuRequested, this, [&font] { font.restore(); });
  return button;
}

void MainWindow::buildpanel() {
  panel_ = new QWidget(this);
  panel_->setAutoFillBackground(true);
  QPalette light = panel_->palette();
  light.setColor(QPalette::Window, QColor(246, 249, 252));
  panel_->setPalette(light);
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);

  const auto checktrigger = [this](const std::string& trigger) { return triggerpasses(trigger); };
  groupsmodel_ = std::make_unique<GroupsModel>(
      program_.tree(), [this] { commit(); }, checktrigger);
  actionsmodel_ = std::make_unique<ActionsModel>(
      ActionsModel::Edits{checktrigger, [this] { commit(); },
                          [this](TreeNode& action) {
                            return menuimages_->at(getimageindexformenu(action, *menuimages_));
                          }});
  vtv_ = new GroupsView;
  vtv_->setModel(groupsmodel_.get());
  vtv_->setItemDelegate(new ViewDelegate(GroupsModel::TriggerColumn, vtv_));
  vtv_->setAccessibleName(QStringLiteral("Groups"));
  vtv_->setMinimumWidth(kGroupsMinimum);
  vtv_->setMaximumWidth(kGroupsMaximum);
  // "group" 170 pixels wide, "trigger" takes the rest.
  new ColumnWidths(*vtv_, {{.column = GroupsModel::GroupColumn, .pixels = 170}},
                   GroupsModel::TriggerColumn);
  vtv2_ = new ActionsView;
  vtv2_->setModel(actionsmodel_.get());
  vtv2_->setItemDelegate(new ViewDelegate(ActionsModel::TriggerColumn, vtv2_));
  vtv2_->setAccessibleName(QStringLiteral("Actions"));
  vtv2_->setRootIsDecorated(false);
  vtv2_->setUniformRowHeights(true);
  vtv_->listview = vtv2_;
  // Room for a typical description, trigger and group name; "content" takes
  // the rest.
  new ColumnWidths(*vtv2_,
                   {{.column = ActionsModel::GroupColumn, .characters = 10},
                    {.column = ActionsModel::DescriptionColumn, .characters = 20, .picture = true},
                    {.column = ActionsModel::TriggerColumn, .characters = 8, .bold = true}},
                   ActionsModel::ContentColumn);
  for (ItemView* view : {static_cast<ItemView*>(vtv_), static_cast<ItemView*>(vtv2_)})
    view->setStyleSheet(QString::fromLatin1(kViewStyle));

  // Step 3 of the start-up: the design fonts are the views' original fonts.
  font1_ = std::make_unique<ViewFont>(vtv_, program_.settingsfolder() / "font1.dat");
  font2_ = std::make_unique<ViewFont>(vtv2_, program_.settingsfolder() / "font2.dat");

  auto* captions = new QWidget(panel_);
  captions->setFixedHeight(22);
  groupscaption_ = fontchooser(QStringLiteral("Groups"), *font1_);
  groupscaption_->setParent(captions);
  actionscaption_ = fontchooser(QStringLiteral("Actions"), *font2_);
  actionscaption_->setParent(captions);
  groupscaption_->move(0, 0);
  layout->addWidget(captions);

  splitter_ = new QSplitter(Qt::Horizontal, panel_);
  splitter_->addWidget(vtv_);
  splitter_->addWidget(vtv2_);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(1, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { layoutactionscaption(); });
  layout->addWidget(splitter_, 1);
  auto* line = new QFrame(panel_);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:#9DB8CE;"));
  layout->addWidget(line);

  Memo1 = new QPlainTextEdit(panel_);
  Memo1->setReadOnly(true);
  Memo1->setTabChangesFocus(true);
  Memo1->setFixedHeight(40);
  Memo1->setAccessibleName(QStringLiteral("Key log"));
  Memo1->hide();
  Edit2 = new QLineEdit(panel_);
  Edit2->setReadOnly(true);
  Edit2->setAccessibleName(QStringLiteral("Word buffer"));
  Edit2->hide();
  layout->addWidget(Memo1);
  layout->addWidget(Edit2);

  commands_ = new CommandBar(panel_);
  layout->addWidget(commands_);

  connect(vtv_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    vtvClick();
    enablebuttons();
  });
  connect(vtv2_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { enablebuttons(); });
  connectcommands();
}

void MainWindow::layoutheader() {
  Image2->setGeometry(0, 0, width(), kHeaderHeight);
  int right = width() - 10;
  for (HeaderLabel* label : {Label5, Label6, Label7, Label13}) placeright(label, right, 6, 10);
  Image8->move(width() - 12 - Image8->width(), 34);
  right = width() - 10;
  for (HeaderLabel* label : {Label9, Label10, Label8})
    placeright(label, right, kHeaderHeight - label->height() - 6, 14);
}

void MainWindow::layoutactionscaption() {
  actionscaption_->move(vtv_->width() + splitter_->handleWidth() + 4, 0);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutheader();
  panel_->setGeometry(5, kHeaderHeight, width() - 10, height() - kHeaderHeight - kStripHeight);
  Image3->setGeometry(0, height() - kStripHeight, width(), kStripHeight);
  Image5->move(Image3->width() - Image5->width() - 2, Image3->height() - Image5->height() - 2);
  layoutactionscaption();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
}

namespace {
// Keyboard monitoring waits for the actions, without which there is nothing
// to watch for, and for the mouse hook, without which a click that moves the
// caret goes unseen and an expansion could erase the wrong characters.
const std::vector<std::string> kMonitoringNeeds = {"loadworkingset", "setmousehook"};
}  // namespace

// Each step runs unless a step it needs failed: the window, its fonts and the
// mouse hook come up whatever became of the working set.
std::vector<StartupStep> MainWindow::startupsteps() {
  return {
      {"searchbox", [this] { commands_->FlatEdit1->setFixedHeight(21); }},
      {"hints",
       [this] {
         for (QToolButton* caption : {groupscaption_, actionscaption_})
           caption->setToolTip(QString::fromLatin1(kFontHint));
       }},
      // Loading does not need this step: a working set already in place
      // loads without a default set to copy.
      {"workingset", [this] { program_.prepareworkingset(); }},
      {"loadworkingset", [this] { groupsmodel_->reshape([this] { program_.loadworkingset(); }); }},
      {"windowposition", [this] { loadwindowposition(); }},
      {"viewfonts",
       [this] {
         font1_->read();
         font2_->read();
       }},
      {"setmousehook", [this] { program_.setmousehook(); }},
      // A hook that did not start is logged; the window still shows its group.
      {"startmonitoring",
       [this] {
         if (!program_.startmonitoring()) log_.add(kKeyHookNotStarted, "TForm1");
       },
       kMonitoringNeeds},
      {"firstgroup",
       [this] {
         selectfirstgroup();
         enablebuttons();
         vtvClick();
       },
       {"loadworkingset"}},
  };
}

const std::vector<std::string>& MainWindow::FormCreate() {
  // The tray icon and the centred window come first: whatever step fails,
  // the program can be seen and reached.
  tray_->show();
  applygeometry(centredgeometry());
  startup_ = runstartup(startupsteps(), log_, "TForm1");
  const bool monitoring = program_.keyhook().Enabled();
  showmonitoring(monitoring);
  if (!monitoring) warnmonitoringoff(monitoringoffcause());
  return startup_.completed;
}

MonitoringOffCause MainWindow::monitoringoffcause() const {
  for (const std::string& need : kMonitoringNeeds) {
    if (startup_.completedstep(need)) continue;
    return need == "setmousehook" ? MonitoringOffCause::MouseHook : MonitoringOffCause::WorkingSet;
  }
  return MonitoringOffCause::KeyboardHook;
}

void MainWindow::warnmonitoringoff(MonitoringOffCause cause) {
  std::string detail;
  if (cause == MonitoringOffCause::WorkingSet) {
    // The missing default set or settings folder says more than the missing
    // working set it led to.
    const std::string* failure = startup_.failure("workingset");
    if (failure == nullptr) failure = startup_.failure("loadworkingset");
    if (failure != nullptr) detail = *failure;
  }
  prompts_->warning(
      this, QStringLiteral("Warning!"),
      QString::fromStdString(monitoringoffwarning(cause, detail, program_.settingsfolder())));
}

WindowGeometry MainWindow::centredgeometry() {
  const QRect desktop = screen()->availableGeometry();
  WindowGeometry geometry = defaultgeometry({desktop.width(), desktop.height()});
  geometry.left += desktop.left();
  geometry.top += desktop.top();
  return geometry;
}

// The window stays centred when winpos.ini is missing or cannot be read.
void MainWindow::loadwindowposition() {
  geometrystore_.IniFile = program_.settingsfolder() / std::string(kWindowPositionFileName);
  std::error_code error;
  if (!std::filesystem::exists(geometrystore_.IniFile, error)) return;
  const QRect desktop = screen()->availableGeometry();
  geometry_ = centredgeometry();
  geometrystore_.LoadSettings();
  WindowGeometry geometry = geometry_;
  // A place that no screen shows any more (a monitor was removed) is
  // centred again rather than lost.
  const QRect stored(geometry.left, geometry.top, std::max(geometry.width, kMinimumWidth),
                     std::max(geometry.height, kMinimumHeight));
  if (!desktop.intersects(stored)) {
    geometry.left = desktop.left() + (desktop.width() - stored.width()) / 2;
    geometry.top = desktop.top() + (desktop.height() - stored.height()) / 2;
  }
  applygeometry(geometry);
}

void MainWindow::applygeometry(const WindowGeometry& geometry) {
  geometry_ = geometry;
  resize(std::max(geometry.width, kMinimumWidth), std::max(geometry.height, kMinimumHeight));
  move(geometry.left, geometry.top);
  const int groups = std::clamp(geometry.vtvwidth, kGroupsMinimum, kGroupsMaximum);
  splitter_->setSizes({groups, std::max(1, splitter_->width() - groups)});
  Label6->setCaption(QString::fromStdString(geometry.label6caption));
  layoutheader();
  layoutactionscaption();
}

WindowGeometry MainWindow::currentgeometry() const {
  WindowGeometry stored = geometry_;
  // A maximized window keeps its normal place in the file; the caption
  // tells that it was maximized.
  const QRect place = maximized_ ? normalgeometry_ : QWidget::geometry();
  stored.width = place.width();
  stored.height = place.height();
  stored.top = place.top();
  stored.left = place.left();
  stored.vtvwidth = vtv_->width();
  stored.image1left = actionscaption_->x();
  stored.label16left = actionscaption_->x() + 17;
  stored.label6caption = Label6->text().toStdString();
  stored.label6left = Label6->x();
  return stored;
}

void MainWindow::writewindowposition() {
  try {
    geometry_ = currentgeometry();
    geometrystore_.IniFile = program_.settingsfolder() / std::string(kWindowPositionFileName);
    geometrystore_.SaveSettings();
  } catch (const std::exception& error) {
    log_.add(error.what(), "TForm1");
  }
}

void MainWindow::selectfirstgroup() {
  const QModelIndex first = groupsmodel_->index(0, 0);
  if (!first.isValid()) return;
  vtv_->selectionModel()->setCurrentIndex(
      first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  vtv_->setFocus();
}

void MainWindow::vtvClick() {
  const QModelIndex current = vtv_->currentIndex();
  TreeNode* group = groupsmodel_->nodeof(current);
  if (group == nullptr || !vtv_->selectionModel()->hasSelection()) return;
  filllist([this, group] { actionsmodel_->fillgroup(*group); });
}

void MainWindow::enablebuttons() {
  commands_->enablebuttons(vtv_->selectionModel()->hasSelection(),
                           vtv2_->selectionModel()->hasSelection(), groupsmodel_->rowCount() > 0);
}

void MainWindow::showmonitoring(bool on) {
  if (tray_) tray_->setmonitoring(on);
  if (popups_) popups_->setmonitoring(on);
  Label13->setCaption(on ? QStringLiteral("Disable") : QStringLiteral("Enable"));
  Image8->setIcon(programpicture(on ? kMonitoringOnPicture : kMonitoringOffPicture));
  layoutheader();
}

void MainWindow::EnableDisable1Click() {
  const bool on = !tray_->monitoringshown();
  if (on) {
    program_.startmonitoring();
  } else {
    program_.stopmonitoring();
  }
  // The display tells what runs: a start that failed shows off, and says why.
  // The option keeps the user's choice, so that the next start tries again.
  const bool running = program_.keyhook().Enabled();
  showmonitoring(running);
  program_.options().setboolean(Option::MonitoringEnabled, on);
  if (on && !running) warnmonitoringoff(MonitoringOffCause::KeyboardHook);
}

void MainWindow::applymonitoringoption() {
  if (!program_.options().boolean(Option::MonitoringEnabled) && tray_->monitoringshown())
    EnableDisable1Click();
}

void MainWindow::showmainwindow() {
  if (windows_.about != nullptr && windows_.about->isVisible()) windows_.about->reject();
  intray_ = false;
  if (isMinimized()) showNormal();
  Label6->setCaption(maximized_ ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
  if (x() < -width()) move(screen()->geometry().width() / 2 - width() / 2, y());
  show();
  raise();
  activateWindow();
}

void MainWindow::closetotray() {
  intray_ = true;
  // Without a tray icon to come back from, the window is minimized.
  if (tray_->visible()) {
    hide();
  } else {
    showMinimized();
  }
}

void MainWindow::starttotray() {
  closetotray();
}

void MainWindow::endprogram() {
  // Changes that could not be saved are not given up without a word.
  if (!saveunsaved() &&
      !prompts_->confirm(this, qtext(unsavedworkingsettext(program_.workingset().workingsetpath(),
                                                           unsavedreason_, kChangesLostOnExit)))) {
    return;
  }
  QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close (Alt+F4) is the header's "Close".
  event->ignore();
  endprogram();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  intray_ = false;
}

void MainWindow::changeEvent(QEvent* event) {
  // A window activated with no control focused would give the focus to the
  // first Tab stop, "Disable", where the next Space switches monitoring off:
  // the groups tree takes it instead.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && focusWidget() == nullptr &&
      cantakefocus(vtv_))
    vtv_->setFocus(Qt::ActiveWindowFocusReason);
  QWidget::changeEvent(event);
}

void MainWindow::maximizeorrestore() {
  if (Label6->text() == QStringLiteral("Maximize")) {
    Label6->setCaption(QStringLiteral("Restore"));
    if (!maximized_) normalgeometry_ = geometry();
    maximized_ = true;
    setGeometry(maximizedgeometry(screen()->availableGeometry()));
  } else {
    Label6->setCaption(QStringLiteral("Maximize"));
    if (maximized_ && normalgeometry_.isValid()) setGeometry(normalgeometry_);
    maximized_ = false;
  }
  layoutheader();
}

void MainWindow::togglediagnostics() {
  const bool show = !Memo1->isVisible();
  Memo1->setVisible(show);
  Edit2->setVisible(show);
  if (show) {
    Timer6.start();
  } else {
    Timer6.stop();
  }
}

void MainWindow::keyobserved(const TKeyStates& states, const TKeyNames& names) {
  if (!Memo1->isVisible()) return;
  const std::u16string_view name = names.name();
  QString line = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  line += QStringLiteral("       ") + QString::number(states.KeyInfo.vkCode) +
          QStringLiteral("     ") + QChar(names.KeyChar);
  Memo1->setPlainText(line);
}

void MainWindow::Timer6Timer() {
  Edit2->setText(QString::fromStdString(std::string(program_.engine().wordbuffer())));
}

void MainWindow::help() {
  const bool options = windows_.options != nullptr && windows_.options->isVisible();
  const bool editor = windows_.editor != nullptr && windows_.editor->isVisible();
  const std::string kind = editor ? windows_.editor->chosenkind() : std::string();
  const HelpResult result =
      wl::help(program_.programfolder(), {options, editor, kind}, openhelppage);
  const std::string notshown = helpnotshowntext(result);
  if (notshown.empty()) return;
  // Above the dialog whose help picture was clicked.
  QWidget* over = options  ? static_cast<QWidget*>(windows_.options)
                  : editor ? static_cast<QWidget*>(windows_.editor)
                           : static_cast<QWidget*>(this);
  prompts_->warning(over, QStringLiteral("Warning!"), QString::fromStdString(notshown));
}

void MainWindow::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  program_.stophooks();
  if (KeyboardHook_Stop) KeyboardHook_Stop();
  writewindowposition();
  saveunsaved();
}

void MainWindow::WMQueryEndSession() {
  saveunsaved();
  program_.sessionending();
}

}  // namespace wl
