#include "app/program.h"

#include <QMessageBox>
#include <iostream>

#include "library/set_file_error.h"
#include "library/utf.h"
#include "platform/virtual_keys.h"

namespace wl {

Program::Program(std::filesystem::path programfolder)
    : programfolder_(std::move(programfolder)),
      timers_([this](const std::string& message) { logexception(message, "TForm1"); }),
      desktop_{keyboard_, clipboard_, windows_, processes_, shell_,
               clock_,    timers_,    *this,    fetches_},
      protection_(SodiumDataProtection::defaultkeyfile()),
      workingset_(programfolder_, protection_),
      autostart_(xdgautostartfolder()),
      settings_(workingset_.settingsfolder(), autostart_, processes_.ownexecutablepath(),
                [this](const std::string& message) { logexception(message, "TForm5"); }),
      engine_(desktop_, settings_.options(), triggerindex_),
      CPKeyHook1(programfolder_ / kKeyboardHookFile, translator_),
      mousecontext_{windows_, processes_,
                    [this](WindowHandle window) { return windows_.isdesktoporpanel(window); }} {
  engine_.setactionmenu(this);
  engine_.setprogramlisted(
      [this](std::string_view name) { return settings_.ignorenames().contains(name); });
  CPKeyHook1.OnKey = [this](const TKeyStates& states, const TKeyNames& names) {
    // The keys typed behind an action key go on once the engine is done with
    // it, also when it failed.
    struct Handled {
      X11Keyboard& keyboard;
      const TKeyStates& states;
      ~Handled() {
        if (states.KeyDown && !states.InjectedKey) {
          keyboard.actionkeyhandled(states.KeyInfo.scanCode, states.KeyInfo.time);
        }
      }
    } handled{keyboard_, states};
    engine_.CPKeyHook1Key(states, names);
  };
  CPKeyHook1.errorbox = [](const std::string& text) {
    QMessageBox::critical(nullptr, "Wordloom", QString::fromStdString(text), QMessageBox::Ok);
  };
  keypump_ =
      std::make_unique<MessagePump>(CPKeyHook1.messagefd(), [this] { CPKeyHook1.WndProc(); });
  mousepump_ =
      std::make_unique<MessagePump>(mainwindow_.readfd(), [this] { LlegaDelHookMessages(); });
  // The keymap's connection is read when it has news, not at every key.
  if (translator_.connected()) {
    keymappump_ = std::make_unique<MessagePump>(translator_.connectionfd(),
                                                [this] { translator_.readevents(); });
  }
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
    CPKeyHook1.Start_KeyHook();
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
  followactionkeys();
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
  keyboard_.setactionkeys(std::move(vks));
}

void Program::LlegaDelHookMessages() {
  mainwindow_.takeall([this](const Message& message) {
    if (message.number == kMouseHookMessage) LlegaDelHook(message.wparam, engine_, mousecontext_);
  });
}

void Program::saveoptions() {
  try {
    settings_.saveoptions();
  } catch (const std::exception& error) {
    logexception(error.what(), "TForm5");
  }
}

void Program::stop() {
  if (stopped_) return;
  stopped_ = true;
  saveoptions();
  CPKeyHook1.Stop_KeyHook();
  followactionkeys();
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
