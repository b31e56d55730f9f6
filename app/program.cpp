#include "app/program.h"

#include <QMessageBox>
#include <iostream>

#include "ui/active_programs.h"

namespace wl {

Program::Program(std::filesystem::path programfolder, DesktopServices& services, ExceptionLog& log)
    : programfolder_(std::move(programfolder)),
      services_(services),
      log_(log),
      desktop_(services.desktop(*this)),
      protection_(SodiumDataProtection::defaultkeyfile()),
      workingset_(programfolder_, protection_),
      autostart_(xdgautostartfolder()),
      settings_(workingset_.settingsfolder(), autostart_, services.processes().ownexecutablepath(),
                [this](const std::string& message) { log_.add(message, "TForm5"); }),
      engine_(desktop_, settings_.options(), triggerindex_),
      CPKeyHook1(programfolder_ / kKeyboardHookFile, services.translator()),
      mousecontext_{services.windows(), services.processes(),
                    [this](WindowHandle window) { return services_.isdesktoporpanel(window); }} {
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
  stophooks();
}

void Program::prepareworkingset() {
  workingset_.prepare();
}

void Program::loadworkingset() {
  workingset_.load(tree_, triggerindex_);
}

void Program::setmousehook() {
  mousehook_.setmousehook(programfolder_, mainwindow_.handle());
}

void Program::LlegaDelHookMessages() {
  while (auto message = mainwindow_.take()) {
    if (message->number == kMouseHookMessage) LlegaDelHook(message->wparam, engine_, mousecontext_);
  }
}

std::vector<std::string> Program::activeprograms() {
  const auto pathof = [this](WindowHandle window) {
    const std::optional<ProcessId> process = services_.windows().windowprocess(window);
    return process ? engine_.GetProcessIDPath(*process) : std::string();
  };
  return fillactiveprograms(services_.taskbarwindows(), pathof,
                            services_.processes().ownexecutablepath());
}

void Program::saveoptions() {
  try {
    settings_.saveoptions();
  } catch (const std::exception& error) {
    log_.add(error.what(), "TForm5");
  }
}

void Program::stophooks() {
  if (stopped_) return;
  stopped_ = true;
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
