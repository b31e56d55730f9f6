#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>

#include "app/about_box.h"
#include "app/picker_opener.h"
#include "library/working_set.h"
#include "menus/menu_entries.h"
#include "resources/pictures.h"
#include "ui/focus_keeper.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/window_class.h"

namespace wl {

MainWindow::MainWindow(const ProgramFolders& folders, DesktopBackend& services, ExceptionLog& log)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      log_(log),
      program_(folders, services, log) {
  setProperty(kClassNameProperty, "TForm1");
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("Wordloom"));
  setWindowIcon(applicationicon());
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(752, 556);
  frame_ = new WindowFrame(
      *this, {[this] { togglemonitoring(); }, [this] { closetotray(); }, [this] { endprogram(); },
              [this] { showoptions(); }, [this] { help(); }, [this] { showabout(); },
              [this] { diagnostics_->toggle(); }});
  buildlibrary();
  placement_ = std::make_unique<WindowPlacement>(*this, *frame_, *library_);
  startup_ = std::make_unique<WindowStartup>(
      WindowStartup::Parts{program_, *library_, *placement_, *font1_, *font2_, log_});
  settaborder();
  // A closing dialog gives the focus back to the control that opened it.
  new FocusKeeper(&library_->vtv(), this);
  tray_ = std::make_unique<TrayIcon>(
      program_.desktop().timers, program_.options(),
      TrayIcon::Commands{[this] { togglemonitoring(); }, [this] { showmainwindow(); },
                         [this] { endprogram(); }},
      this);
  buildmenus();
  program_.keyhook().errorbox = [this](const std::string& text) {
    showmessage(this, MessageKind::error, QStringLiteral("Wordloom"), QString::fromStdString(text));
  };
  program_.workingset().setrefillhook([this] { library_->showfocusedgroup(); });
  program_.workingset().setnoticehook([this](const std::string& text) {
    std::cerr << "wordloom: " << text << '\n';
    prompts_->warning(this, QStringLiteral("Warning!"), QString::fromStdString(text));
  });
}

MainWindow::~MainWindow() {
  FormDestroy();
  program_.engine().setinputprompt(nullptr);
  // The panel's models go while the tree they show is still there.
  delete library_;
  library_ = nullptr;
  diagnostics_ = nullptr;
}

// The library panel between the header and the strip, the diagnostic view
// between its views and its command bar, and the views' fonts, whose design
// fonts are the views' original fonts (step 3 of the start-up).
void MainWindow::buildlibrary() {
  library_ = new LibraryPanel(
      LibraryContext{program_.tree(), program_.triggerindex(), program_.workingset(),
                     program_.engine(), program_.options(),
                     [this](const std::string& message) { log_.add(message, "TForm1"); },
                     [this](TreeNode& action) {
                       return menuimages_->at(getimageindexformenu(action, *menuimages_));
                     }},
      this);
  diagnostics_ = new DiagnosticView(program_.engine(), library_);
  library_->addbelowviews(diagnostics_);
  font1_ = std::make_unique<ViewFont>(&library_->vtv(), program_.settingsfolder() / "font1.dat");
  font2_ = std::make_unique<ViewFont>(&library_->vtv2(), program_.settingsfolder() / "font2.dat");
  connectfont(library_->groupscaption(), *font1_);
  connectfont(library_->actionscaption(), *font2_);
}

void MainWindow::connectfont(QToolButton* caption, ViewFont& font) {
  connect(caption, &QToolButton::clicked, this, [this, &font] { font.choose(this); });
  connect(caption, &QToolButton::customContextMenuRequested, this, [&font] { font.restore(); });
}

void MainWindow::setwindows(const Windows& windows) {
  windows_ = windows;
  connectdialogs();
  program_.seteditingopen([this] {
    // A cell being edited in place counts as a dialog: typing there never expands.
    if (library_->vtv().editing() || library_->vtv2().editing()) return true;
    return (windows_.editor != nullptr && windows_.editor->isVisible()) ||
           (windows_.options != nullptr && windows_.options->isVisible()) ||
           inputdialog_->isVisible();
  });
}

void MainWindow::setcommandprompts(CommandPrompts& prompts) {
  prompts_ = &prompts;
  library_->setcommandprompts(prompts);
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
    // On Wayland a menu of no window of the program's own is a window of its
    // own, placed by the compositor: its fixed size keeps a tiling one from
    // stretching it (sway floats a window that cannot be resized).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      menu.ensurePolished();
      menu.setFixedSize(menu.sizeHint());
    }
    menu.popup(QPoint(where.left, where.top));
  };
  // The menu opens below the text cursor where the desktop tells where it
  // is (an input method's client), else at the pointer.
  auto caret = [this] {
    const std::optional<TextCaret> place = program_.services().textcaret();
    return place ? ScreenPoint{place->x, place->y + place->height} : ScreenPoint{0, 0};
  };
  MenuDesktop desktop{pointer, caret, popup, [this] { program_.services().flushwindowsystem(); }};
  popups_ = std::make_unique<PopupMenus>(
      engine, program_.tree(), program_.options(), *menuimages_, program_.desktop().timers, desktop,
      PopupMenus::FixedEntries{[this] { togglemonitoring(); }, [this] { showmainwindow(); },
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
  // The values of an Auto Text's input placeholders: the dialog opens over
  // the program the user types in, and takes the keyboard from it.
  inputdialog_ = std::make_unique<InputDialog>(
      engine, InputDialogDesktop{[this](QWidget& dialog) {
                                   program_.desktop().windows.setforegroundwindow(
                                       static_cast<WindowHandle>(dialog.winId()));
                                 },
                                 [this] { program_.services().flushwindowsystem(); }});
  inputdialog_->setAttribute(Qt::WA_QuitOnClose, false);
  engine.setinputprompt(inputdialog_.get());
  connect(&tray_->menu(), &QMenu::aboutToShow, this, [this] { fillfavorites(); });
  program_.settings().effects().setfavoritesrebuild([this] { fillfavorites(); });
  picker_ = std::make_unique<PickerOpener>(
      program_, *menuimages_, [this](const std::string& message) { log_.add(message, "TForm1"); });
}

void MainWindow::openpicker() {
  picker_->open();
}

void MainWindow::fillfavorites() {
  popups_->fillfavorites(tray_->favorites(), *tray_->Favorites1());
}

// Tab follows the window from top to bottom and left to right: the title-bar
// commands, the monitoring picture below them, "Options", "Help" and "About",
// the view captions, the views, the diagnostic boxes when they show, and the
// two rows of controls below the views.
void MainWindow::settaborder() {
  QList<QWidget*> chain = frame_->taborder();
  chain += library_->taborder(diagnostics_->taborder());
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::showoptions() {
  if (windows_.options == nullptr) return;
  windows_.options->move(geometry().center() - windows_.options->rect().center());
  windows_.options->exec();
}

void MainWindow::showabout() {
  if (windows_.about == nullptr) return;
  windows_.about->adjustSize();
  windows_.about->move(geometry().center() - windows_.about->rect().center());
  windows_.about->exec();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->layout();
  library_->setGeometry(frame_->contentarea());
  library_->layoutcaptions();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  frame_->paintbackground(painter);
}

const std::vector<std::string>& MainWindow::FormCreate() {
  // The tray icon and the centred window come first: whatever step fails,
  // the program can be seen and reached.
  tray_->show();
  placement_->apply(placement_->centred());
  const StartupOutcome& outcome = startup_->run();
  const bool monitoring = program_.keyhook().Enabled();
  showmonitoring(monitoring);
  if (!monitoring) warnmonitoringoff(startup_->monitoringoffcause());
  if (monitoring) asktypingsetupstep();
  return outcome.completed;
}

// Once the program runs: the step the user still has to take before what
// they type is watched (choosing the program's input source). An input
// method that starts the program for its source chooses it a moment after
// the start: the question waits that moment.
void MainWindow::asktypingsetupstep() {
  constexpr int kSourceChoiceMs = 3000;
  QTimer::singleShot(kSourceChoiceMs, this, [this] {
    const std::string step = program_.services().typingsetupstep();
    if (step.empty()) return;
    std::cerr << "wordloom: the input source is to be chosen\n";
    prompts_->inform(this, QStringLiteral("Wordloom"), QString::fromStdString(step));
  });
}

void MainWindow::warnmonitoringoff(MonitoringOffCause cause) {
  prompts_->warning(this, QStringLiteral("Warning!"),
                    QString::fromStdString(startup_->monitoringoffwarning(cause)));
}

void MainWindow::showmonitoring(bool on) {
  if (tray_) tray_->setmonitoring(on);
  if (popups_) popups_->setmonitoring(on);
  frame_->showmonitoring(on);
}

void MainWindow::togglemonitoring() {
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
  std::cerr << "wordloom: keyboard monitoring " << (running ? "on" : "off") << '\n';
  program_.options().setboolean(Option::MonitoringEnabled, on);
  if (on && !running) warnmonitoringoff(startup_->keyboardhookcause());
}

void MainWindow::applymonitoringoption() {
  if (!program_.options().boolean(Option::MonitoringEnabled) && tray_->monitoringshown())
    togglemonitoring();
}

void MainWindow::showmainwindow() {
  if (windows_.about != nullptr && windows_.about->isVisible()) windows_.about->reject();
  intray_ = false;
  if (isMinimized()) showNormal();
  frame_->showmaximizecaption();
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
  if (!library_->saveunsaved() &&
      !prompts_->confirm(
          this, qtext(unsavedworkingsettext(program_.workingset().workingsetpath(),
                                            library_->unsavedreason(), kChangesLostOnExit)))) {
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
      cantakefocus(&library_->vtv()))
    library_->vtv().setFocus(Qt::ActiveWindowFocusReason);
  QWidget::changeEvent(event);
}

void MainWindow::help() {
  const bool options = windows_.options != nullptr && windows_.options->isVisible();
  const bool editor = windows_.editor != nullptr && windows_.editor->isVisible();
  const std::string kind = editor ? windows_.editor->chosenkind() : std::string();
  const HelpResult result =
      wl::help(program_.folders().data, {options, editor, kind}, openhelppage);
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
  try {
    placement_->write(program_.settingsfolder());
  } catch (const std::exception& error) {
    log_.add(error.what(), "TForm1");
  }
  library_->saveunsaved();
}

void MainWindow::WMQueryEndSession() {
  library_->saveunsaved();
  program_.sessionending();
}

}  // namespace wl
