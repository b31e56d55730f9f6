#include "app/program.h"

#include <QApplication>
#include <QWidget>
#include <iostream>

#include "base/program_folders.h"
#include "base/timeline.h"
#include "base/virtual_keys.h"
#include "ui/active_programs.h"

namespace wl {

namespace {

Desktop withwindows(const Desktop& desktop, WindowSystem& windows) {
  return Desktop{desktop.keyboard,  desktop.clipboard,  windows,
                 desktop.processes, desktop.shell,      desktop.clock,
                 desktop.timers,    desktop.ownwindows, desktop.fetches};
}

// The start-up entry starts an installed program by its name, a portable
// one by its full path.
std::filesystem::path startupprogram(const ProgramFolders& folders, ProcessInfo& processes) {
  return folders.installed ? std::filesystem::path(kProgramName)
                           : std::filesystem::path(processes.ownexecutablepath());
}

}  // namespace

Program::Program(const ProgramFolders& folders, DesktopBackend& services, ExceptionLog& log)
    : folders_(folders),
      services_(services),
      log_(log),
      windows_(services.windows(), [this] { closepopupmenus(); }),
      desktop_(withwindows(services.desktop(*this), windows_)),
      workingset_(folders_, services.protection()),
      settings_(folders_.settings, services.autostart(),
                startupprogram(folders_, services.processes()),
                [this](const std::string& message) { log_.add(message, "TForm5"); }),
      engine_(desktop_, settings_.options(), triggerindex_, folders_.settings),
      CPKeyHook1(services.keycapture(), services.translator()),
      mousecontext_{services.windows(), services.processes(),
                    [this](WindowHandle window) { return services_.isdesktoporpanel(window); }} {
  // The user hears of an unreadable working set here; the main window adds
  // its warning.
  workingset_.setnoticehook(
      [](const std::string& text) { std::cerr << "wordloom: " << text << '\n'; });
  engine_.setprogramlisted(
      [this](std::string_view name) { return settings_.ignorenames().contains(name); });
  CPKeyHook1.OnKey = [this](const TKeyStates& states, const TKeyNames& names) {
    // The keys typed behind an action key go on once the engine is done with
    // it, also when it failed.
    if (states.KeyDown && !states.InjectedKey) {
      timelinemark("key to engine");
      handling_ = KeyPress{states.KeyInfo.scanCode, states.KeyInfo.time};
    }
    struct Handled {
      Program& program;
      ~Handled() { program.keyhandled(); }
    } handled{*this};
    engine_.CPKeyHook1Key(states, names);
  };
  CPKeyHook1.report = [this](const std::string& message) { log_.add(message, "TCPKeyHook"); };
  keypump_ =
      std::make_unique<MessagePump>(CPKeyHook1.messagefd(), [this] { CPKeyHook1.WndProc(); });
  mousepump_ =
      std::make_unique<MessagePump>(mainwindow_.readfd(), [this] { LlegaDelHookMessages(); });
}

Program::~Program() {
  stophooks();
}

// An open popup menu closes (and its keyboard grab ends) before the engine
// hands the keyboard back to another program.
void Program::closepopupmenus() {
  if (closingpopups_) return;
  closingpopups_ = true;
  bool closed = false;
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->isVisible()) break;
    popup->close();
    closed = true;
  }
  if (closed) services_.flushwindowsystem();
  closingpopups_ = false;
}

void Program::keyhandled() {
  if (!handling_) return;
  const KeyPress key = *handling_;
  handling_.reset();
  desktop_.keyboard.actionkeyhandled(key.keycode, key.time);
}

void Program::letkeygo() {
  keyhandled();
  desktop_.keyboard.flush();
}

void Program::prepareworkingset() {
  workingset_.prepare();
}

void Program::loadworkingset() {
  workingset_.load(tree_, triggerindex_);
}

void Program::setmousehook() {
  // The loader's reason goes to the log before the step's own message.
  services_.mousecapture().setmousehook(
      mainwindow_.handle(), [this](const std::string& reason) { log_.add(reason, "TForm1"); });
}

void Program::setvk_triggers() {
  engine_.setvk_triggers();
  followactionkeys();
}

bool Program::startmonitoring() {
  // A start that failed keeps the library loaded, which refuses every later
  // start: it is let go first, so that switching on again tries again.
  if (!CPKeyHook1.Enabled() && CPKeyHook1.loaded()) CPKeyHook1.Stop_KeyHook();
  const bool started = CPKeyHook1.Start_KeyHook();
  followactionkeys();
  return started;
}

bool Program::stopmonitoring() {
  const bool stopped = CPKeyHook1.Stop_KeyHook();
  followactionkeys();
  return stopped;
}

void Program::followactionkeys() {
  std::vector<std::uint8_t> vks;
  if (CPKeyHook1.Enabled()) {
    const KeySet& actionkeys = engine_.vk_triggers();
    for (std::size_t vk = 0; vk < actionkeys.size(); ++vk) {
      // Backspace is in the set but never starts matching.
      if (actionkeys.test(vk) && vk != vk::kBackspace) vks.push_back(static_cast<std::uint8_t>(vk));
    }
  }
  desktop_.keyboard.setactionkeys(std::move(vks));
}

void Program::LlegaDelHookMessages() {
  mainwindow_.takeall([this](const Message& message) {
    if (message.number != kMouseHookMessage) return;
    LlegaDelHook(message.wparam, engine_, mousecontext_);
    if (onmousemessage_) onmousemessage_();
  });
}

std::vector<std::string> Program::activeprograms() {
  // Where the desktop tells no process (Wayland), the window's app id is
  // what the restrictions match, and this program's own is left out.
  const auto pathof = [this](WindowHandle window) {
    WindowSystem& windows = services_.windows();
    if (const std::optional<ProcessId> process = windows.windowprocess(window)) {
      return engine_.GetProcessIDPath(*process);
    }
    std::string appid = windows.windowappid(window);
    return appid == kDesktopEntryId ? std::string() : appid;
  };
  return fillactiveprograms(services_.taskbarwindows(), pathof,
                            services_.processes().ownexecutablepath());
}

bool Program::saveoptions() {
  try {
    settings_.saveoptions();
    return true;
  } catch (const std::exception& error) {
    log_.add(error.what(), "TForm5");
    return false;
  }
}

void Program::stophooks() {
  if (stopped_) return;
  stopped_ = true;
  CPKeyHook1.Stop_KeyHook();
  followactionkeys();
  services_.mousecapture().hookoff();
}

void Program::sessionending() {
  services_.mousecapture().hookoff();
  saveoptions();
}

}  // namespace wl
