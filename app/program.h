#pragma once
// The running program until the main window exists: owns the desktop
// services, the working set, the options, the typing engine and both hooks,
// and brings them up and down in the order the program needs.

#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/cpkeyhook.h"
#include "app/llega_del_hook.h"
#include "app/message_pump.h"
#include "app/mouse_hook_client.h"
#include "engine/engine.h"
#include "library/item_tree.h"
#include "library/trigger_index.h"
#include "library/working_set.h"
#include "platform/sodium/sodium_data_protection.h"
#include "platform/x11/qt_services.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_keyboard.h"
#include "platform/x11/x11_paste_fetches.h"
#include "platform/x11/x11_windows.h"
#include "platform/x11/xkb_key_translator.h"
#include "platform/xdg/xdg_autostart.h"
#include "settings/option_settings.h"

namespace wl {

class Program : public OwnWindows, public ActionMenu {
 public:
  explicit Program(std::filesystem::path programfolder);
  ~Program() override;

  // The main window's start-up sequence, then the options' start-up and the
  // action-key set.
  void start();
  // Stops both hooks and writes settings.ini (end of the program).
  void stop();
  // The session ends: the mouse hook stops and settings.ini is written.
  void sessionending();

  Engine& engine() { return engine_; }
  const std::vector<std::string>& exceptionlog() const { return exceptionlog_; }

  // OwnWindows: no dialogs exist yet.
  bool editingopen() override { return false; }
  WindowHandle popupmenuowner() override { return kNoWindow; }
  // ActionMenu: until the menus exist, the request is written to stderr.
  void showmenu(std::span<TreeNode* const> results) override;

 private:
  void FormCreate();
  void setmousehook();
  void LlegaDelHookMessages();
  void logexception(const std::string& message, const char* classname);
  void saveoptions();
  // The keyboard holds typing behind the action keys while key capture runs.
  void followactionkeys();

  std::filesystem::path programfolder_;
  std::vector<std::string> exceptionlog_;
  XConnection x_;
  X11Keyboard keyboard_;
  X11Clipboard clipboard_;
  X11Windows windows_{x_};
  X11PasteFetches fetches_{clipboard_, x_};
  LinuxProcesses processes_;
  QtShell shell_;
  QtClock clock_;
  QtTimers timers_;
  Desktop desktop_;

  SodiumDataProtection protection_;
  WorkingSet workingset_;
  ItemTree tree_;
  TriggerIndex triggerindex_;
  XdgAutostart autostart_;
  OptionSettings settings_;
  Engine engine_;

  XkbKeyTranslator translator_;
  TCPKeyHook CPKeyHook1;
  MessageTarget mainwindow_;  // receives message 0x1400
  MouseHookClient mousehook_;
  MouseHookContext mousecontext_;
  std::unique_ptr<MessagePump> keypump_;
  std::unique_ptr<MessagePump> mousepump_;
  std::unique_ptr<MessagePump> keymappump_;
  bool stopped_ = false;
};

}  // namespace wl
