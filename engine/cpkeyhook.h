#pragma once
// The key-capture component: makes the desktop's key capture ready, starts
// and stops it, and turns each message 1124 it posts into a key event (TKeyStates,
// TKeyNames) for OnKey. The component's message target stands for its hidden
// message window; the program's event loop calls WndProc when it is readable.

#include <functional>
#include <string>

#include "base/message_target.h"
#include "engine/key_event.h"
#include "platform/key_capture.h"
#include "platform/key_translator.h"

namespace wl {

inline constexpr const char* kKeyHookErrorText =
    "Application Exception:\nUnit TCPKeyHook : WndProc : HookMsg";

class TCPKeyHook {
 public:
  static constexpr std::uint32_t UserHookMsg = 1124;
  static constexpr bool LowLevelHook = true;
  static constexpr bool DisableKeyboard = false;
  static constexpr bool HookInjected = false;

  using KeyEvent = std::function<void(const TKeyStates&, const TKeyNames&)>;
  using ErrorBox = std::function<void(const std::string& text)>;
  // The exception log: what went wrong, as one message.
  using ErrorReport = std::function<void(const std::string& message)>;

  TCPKeyHook(KeyCapture& capture, KeyTranslator& translator);
  ~TCPKeyHook();
  TCPKeyHook(const TCPKeyHook&) = delete;
  TCPKeyHook& operator=(const TCPKeyHook&) = delete;

  bool Start_KeyHook();
  bool Stop_KeyHook();
  bool Enabled() const { return enabled_; }
  bool loaded() const { return capture_.loaded(); }

  KeyEvent OnKey;
  ErrorBox errorbox;  // shows the error box with its OK button
  // Gets the message of an error caught in OnKey, before its box shows, and
  // the reason when the capture cannot be made ready.
  ErrorReport report;

  // The hidden message window: readable when messages wait.
  int messagefd() const { return window_.readfd(); }
  // Handles every waiting message.
  void WndProc();
  // One message; the result is 1 for a handled message 1124, else 0.
  int handlemessage(const Message& message);
  // One key's record, as a message 1124 hands it over: the held modifiers,
  // the repeat count, the translation and the name, then OnKey. wlreplay's
  // simulated keyboard feeds its keys through here too.
  void keyrecord(const TKbDllHookStruct& record, bool down);

 private:
  void keymessage(const Message& message);
  void showerror(const std::string& message);

  KeyCapture& capture_;
  KeyTranslator& translator_;
  MessageTarget window_;
  bool enabled_ = false;
  std::int32_t repeatcount_ = 0;
  bool altheld_[2] = {false, false};
  bool ctrlheld_[2] = {false, false};
};

}  // namespace wl
