#pragma once
// The state of the running program, one instance owned by the main window:
// the working set with the item tree and the trigger index, the options, the
// typing engine, the key-capture component and the mouse hook. The windows
// show this state and forward the user's commands to it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/exception_log.h"
#include "app/popup_closing_windows.h"
#include "base/program_folders.h"
#include "engine/cpkeyhook.h"
#include "engine/engine.h"
#include "engine/llega_del_hook.h"
#include "library/item_tree.h"
#include "library/trigger_index.h"
#include "library/working_set.h"
#include "platform/desktop_backend.h"
#include "platform/qt/message_pump.h"
#include "settings/option_settings.h"

namespace wl {

class Program : public OwnWindows {
 public:
  Program(const ProgramFolders& folders, DesktopBackend& services, ExceptionLog& log);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const ProgramFolders& folders() const { return folders_; }
  const std::filesystem::path& settingsfolder() const { return workingset_.settingsfolder(); }
  Engine& engine() { return engine_; }
  ItemTree& tree() { return tree_; }
  TriggerIndex& triggerindex() { return triggerindex_; }
  WorkingSet& workingset() { return workingset_; }
  OptionSettings& settings() { return settings_; }
  Options& options() { return settings_.options(); }
  TCPKeyHook& keyhook() { return CPKeyHook1; }
  ExceptionLog& exceptionlog() { return log_; }
  Desktop& desktop() { return desktop_; }
  // `fillactiveprograms`: the executables behind the task bar's windows, or
  // their app ids where the desktop tells no process.
  std::vector<std::string> activeprograms();

  // Start-up steps, each raising on failure.
  void prepareworkingset();  // the settings folder, the working set and the default set
  void loadworkingset();     // the tree from the working set, then the trigger index
  void setmousehook();
  // Keyboard monitoring; results as the key-capture component gives them. A
  // start first lets go of the library that a failed start kept loaded.
  bool startmonitoring();
  bool stopmonitoring();
  // The engine's action-key set, rebuilt from the options; the keyboard
  // follows it.
  void setvk_triggers();

  // The options dialog's share: options, start-up entry and restrictions at
  // its creation; settings.ini at its destruction (failures logged).
  void loadoptions() { settings_.startup(); }
  // Writes settings.ini; a failure goes to the exception log and gives false.
  bool saveoptions();
  // Both hooks stop (end of the program); safe to call more than once.
  void stophooks();
  // The session ends: the mouse hook stops and settings.ini is written.
  void sessionending();

  // OwnWindows: the windows tell whether a dialog is open and which window
  // owns the popup menus.
  void seteditingopen(std::function<bool()> open) { editingopen_ = std::move(open); }
  void setpopupmenuowner(WindowHandle owner) { popupmenuowner_ = owner; }
  bool editingopen() override { return editingopen_ && editingopen_(); }
  WindowHandle popupmenuowner() override { return popupmenuowner_; }
  // Runs after each mouse-hook message has done its part to the engine.
  void setonmousemessage(std::function<void()> handler) { onmousemessage_ = std::move(handler); }
  DesktopBackend& services() { return services_; }
  // The key press being handled goes on now rather than once its handling
  // ends: a menu about to open takes the keyboard, which a frozen action key
  // would keep.
  void letkeygo();

 private:
  void LlegaDelHookMessages();
  // The keyboard holds typing behind the action keys while key capture runs.
  void followactionkeys();
  // The engine is done with the key press being handled.
  void keyhandled();
  void closepopupmenus();

  ProgramFolders folders_;
  DesktopBackend& services_;
  ExceptionLog& log_;
  PopupClosingWindows windows_;
  Desktop desktop_;
  WorkingSet workingset_;
  ItemTree tree_;
  TriggerIndex triggerindex_;
  OptionSettings settings_;
  Engine engine_;

  TCPKeyHook CPKeyHook1;
  MessageTarget mainwindow_;  // receives message 0x1400
  MouseHookContext mousecontext_;
  std::unique_ptr<MessagePump> keypump_;
  std::unique_ptr<MessagePump> mousepump_;
  std::function<bool()> editingopen_;
  std::function<void()> onmousemessage_;
  WindowHandle popupmenuowner_ = kNoWindow;
  struct KeyPress {
    std::uint32_t keycode = 0;  // the hook record's scanCode
    std::uint32_t time = 0;
  };
  std::optional<KeyPress> handling_;  // the key press the engine is handling
  bool stopped_ = false;
  bool closingpopups_ = false;
};

}  // namespace wl
