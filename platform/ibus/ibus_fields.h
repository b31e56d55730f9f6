#pragma once
// The text fields that use the program's IBus engine: one engine for each
// input context, which the daemon focuses and unfocuses as the user moves
// between fields. What the session's thread learns of them (the client's
// name, what it offers, its caret) and the focused one; the GUI thread
// reads the focused field's program and caret. Where no window list is
// known, the focused input context stands in for the active window.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows.h"

typedef struct _IBusEngine IBusEngine;

namespace wl {

struct IbusField {
  std::string context;  // the input context's object path
  std::string client;   // as the client names itself: "gtk3-im:gedit"
  std::uint32_t caps = 0;
  std::uint32_t purpose = 0;
  bool surrounding = false;  // the client has told its surrounding text
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  } caret;
};

// The program behind a client name: "gtk3-im:gedit" → "gedit"; the name
// alone where it has no program part ("gnome-shell").
std::string clientprogram(const std::string& client);

// The field's keys are none of the program's business: passwords and PINs.
bool privatefield(const IbusField& field);

class IbusFields : public WindowSystem {
 public:
  // On the session's thread.
  IbusField& field(IBusEngine* engine) { return fields_[engine]; }
  // The focused field; null for none.
  IbusField* focused();
  IBusEngine* focusedengine() const { return focused_; }
  void focus(IBusEngine* engine);
  void unfocus(IBusEngine* engine);
  void forget(IBusEngine* engine);
  // The focused field's caret or client changed: the GUI thread's view follows.
  void publish();

  // Any thread.
  bool anyfocused() const;
  // Waits until a field has the focus, at most `limit`; whether one has.
  bool waitforfocus(std::chrono::milliseconds limit) const;
  std::optional<IbusField::Rect> focusedcaret() const;

  // WindowSystem: an input context is a window, its client names its
  // program. The focus cannot be given from here.
  WindowHandle foregroundwindow() override;
  std::optional<ProcessId> windowprocess(WindowHandle) override { return std::nullopt; }
  std::vector<std::string> windowclass(WindowHandle window) override;
  std::string windowappid(WindowHandle window) override;
  bool setforegroundwindow(WindowHandle) override { return false; }

 private:
  std::map<IBusEngine*, IbusField> fields_;
  IBusEngine* focused_ = nullptr;

  mutable std::mutex mutex_;
  mutable std::condition_variable focuschanged_;
  WindowHandle focusedhandle_ = kNoWindow;
  std::optional<IbusField::Rect> caret_;
  std::map<std::string, WindowHandle> handles_;  // input context → its number
  std::map<WindowHandle, std::string> programs_;
};

// The windows of the session's desktop, whose active window takes the
// program name its focused input context gives where the desktop tells
// none (X11 tells a process, not a program name). Where the desktop knows
// no active window (X11 without a window manager), the focused input
// context stands in for it.
class ClientNamedWindows : public WindowSystem {
 public:
  ClientNamedWindows(WindowSystem& windows, IbusFields& fields)
      : windows_(windows), fields_(fields) {}

  WindowHandle foregroundwindow() override;
  std::optional<ProcessId> windowprocess(WindowHandle window) override {
    return windows_.windowprocess(window);
  }
  std::vector<std::string> windowclass(WindowHandle window) override {
    return windows_.windowclass(window);
  }
  std::string windowappid(WindowHandle window) override;
  bool setforegroundwindow(WindowHandle window) override {
    return windows_.setforegroundwindow(window);
  }

 private:
  WindowSystem& windows_;
  IbusFields& fields_;
};

}  // namespace wl
