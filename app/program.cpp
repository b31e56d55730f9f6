#include "app/program.h"

#include <QMessageBox>
#include <iostream>

#include "app/startup_messages.h"
#include "library/set_file_error.h"
#include "library/utf.h"

namespace wl {

Program::Program(std::filesystem::path programfolder)
    : programfolder_(std::move(programfolder)),
      timers_([this](const std::string& message) { logexception(message, "TForm1"); }),
      desktop_{keyboard_, clipboard_, windows_, processes_, shell_, clock_, timers_, *this},
      protection_(SodiumDataProtection::defaultkeyfile()),
      workingset_(programfolder_, protection_),
      autostart_(xdgautostartfolder()),
      settings_(workingset_.settingsfolder(), autostart_, processes_.ownexecutablepath(),
                [this](const std::string& message) { logexception(message, "TForm5"); }),
      engine_(desktop_, settings_.options(), triggerindex_),
      CPKeyHook1(programfolder_ / kKeyboardHookFile, translator_),
      mousecontext_{windows_, processes_,
                    [this](WindowHandle window) { return windows_.isdesktoporpanel(window); }} {
  // The user hears of an unreadable working set here until the main window
  // shows its warning.
  workingset_.setnoticehook(
      [](const std::string& text) { std::cerr << "wordloom: " << text << '\n'; });
  windows_.setfailurelog([this](const std::string& message) { logexception(message, "TForm1"); });
  engine_.setactionmenu(this);
  engine_.setprogramlisted(
      [this](std::string_view name) { return settings_.ignorenames().contains(name); });
  CPKeyHook1.OnKey = [this](const TKeyStates& states, const TKeyNames& names) {
    engine_.CPKeyHook1Key(states, names);
  };
  CPKeyHook1.errorbox = [](const std::string& text) {
    QMessageBox::critical(nullptr, "Wordloom", QString::fromStdString(text), QMessageBox::Ok);
  };
  keypump_ =
      std::make_unique<MessagePump>(CPKeyHook1.messagefd(), [this] { CPKeyHook1.WndProc(); });
  mousepump_ =
      std::make_unique<MessagePump>(mainwindow_.readfd(), [this] { LlegaDelHookMessages(); });
}

Program::~Program() {
  stop();
}

void Program::logexception(const std::string& message, const char* classname) {
  exceptionlog_.push_back("[EXCEPTION] " + message + "_" + classname);
  std::cerr << exceptionlog_.back() << '\n';
}

// A failing step ends the sequence; the program goes on without the rest.
void Program::FormCreate() {
  try {
    workingset_.prepare();
    workingset_.load(tree_, triggerindex_);
    setmousehook();
    if (!CPKeyHook1.Start_KeyHook()) throw std::runtime_error(kKeyHookNotStarted);
  } catch (const std::exception& error) {
    logexception(error.what(), "TForm1");
  }
}

void Program::setmousehook() {
  mousehook_.setmousehook(programfolder_, mainwindow_.handle());
}

void Program::start() {
  FormCreate();
  settings_.startup();
  if (!settings_.options().boolean(Option::MonitoringEnabled)) CPKeyHook1.Stop_KeyHook();
  engine_.setvk_triggers();
}

void Program::LlegaDelHookMessages() {
  while (auto message = mainwindow_.take()) {
    if (message->number == kMouseHookMessage) LlegaDelHook(message->wparam, engine_, mousecontext_);
  }
}

bool Program::saveoptions() {
  try {
    settings_.saveoptions();
    return true;
  } catch (const std::exception& error) {
    logexception(error.what(), "TForm5");
    return false;
  }
}

void Program::stop() {
  if (stopped_) return;
  stopped_ = true;
  saveoptions();
  CPKeyHook1.Stop_KeyHook();
  mousehook_.hookoff();
}

void Program::sessionending() {
  mousehook_.hookoff();
  saveoptions();
}

void Program::showmenu(std::span<TreeNode* const> results) {
  std::cerr << "action menu requested for \"" << engine_.lastword() << "\":";
  for (const TreeNode* node : results) std::cerr << " [" << node->data.description << ']';
  std::cerr << std::endl;
}

}  // namespace wl
