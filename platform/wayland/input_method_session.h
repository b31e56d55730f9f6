#pragma once
// The program as the seat's input method (zwp_input_method_v2), on a
// connection and a thread of its own. While key capture runs, the keyboard
// grab brings every key here first: each goes on at once through a virtual
// keyboard of the same connection (zwp_virtual_keyboard_v1), with the same
// keymap and modifiers (KeyGate may keep it back for a moment), and is
// handed to the engine's side as a capture record. The program's own keys
// go out through the same virtual keyboard; the compositor does not bring
// them back to the grab, as they come from the input method's own client.
// Where the focused text field speaks text-input, text goes in through the
// input method's commit, in order with the keys.
//
// Forwarding happens on the session's thread and never waits for the GUI
// thread. If the program ends, the compositor ends the grab with the
// connection: the keyboard works as before at once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/typing/action_keys.h"
#include "platform/typing/captured_key.h"
#include "platform/typing/key_gate.h"
#include "platform/typing/text_field_watch.h"
#include "platform/wayland/compiled_keymap.h"
#include "platform/wayland/text_field_tracker.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_worker.h"

struct wl_seat;
struct zwp_input_method_manager_v2;
struct zwp_input_method_v2;
struct zwp_input_method_keyboard_grab_v2;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace wl {

class InputMethodSession : public KeyGrab, public FieldChanges {
 public:
  InputMethodSession();
  ~InputMethodSession() override;
  InputMethodSession(const InputMethodSession&) = delete;
  InputMethodSession& operator=(const InputMethodSession&) = delete;

  // Connects to the compositor and becomes the seat's input method; false
  // with the reason (what the compositor lacks, another input method) in
  // `why`.
  bool open(std::string& why);
  bool connected() const { return connection_.connected(); }
  // open() succeeded: the keys can be taken.
  bool ready() const override { return ready_; }
  // Why open() failed; empty before it was called or when it succeeded.
  const std::string& failure() const override { return failure_; }

  // Takes the keyboard: every key comes here, goes on, and goes to `sink`.
  void grab(KeySink sink) override;
  // Lets go of the keyboard; what is kept back goes on first.
  void ungrab() override;

  // The engine's side (KeyboardOutput); each call returns at once.
  void setactionkeys(std::vector<std::uint8_t> vks);
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time);
  void holdtyping();
  void releasetyping();
  void sendkey(std::uint8_t vk, bool down);
  void typecharacter(char32_t character);
  void releaseheldmodifiers();
  // The focused text field takes the input method's text (it has asked for
  // the input method, and the compositor has told so).
  // After focusmoving(), waits until the newly focused program has told
  // whether it takes text (or for kFocusSettleLimit).
  bool textinputactive();
  // The focused field takes text, as last told; never waits.
  bool fieldtakestext() const { return textinputactive_.load(); }
  // The program has asked the compositor to focus another window: the
  // field's state is old until the compositor tells the new one.
  void focusmoving();
  // The focus did not move after all (the window was gone).
  void focusstays();
  void committext(std::size_t erase, std::string_view text);
  // From now on `changed` is called, on the session's thread, whenever the
  // text field changes under the user's word (text_field_tracker.h); null
  // for never.
  void watchfield(std::function<void()> changed) override;
  // Waits until everything asked so far has been carried out.
  void flush();
  // The calls up to endbatch go to the thread as one job.
  void beginbatch();
  void endbatch();

 private:
  struct Listeners;
  bool openinputmethod(std::string& why);
  void post(std::function<void()> job);
  // A job that types: dropped while a hold that came too late lasts.
  void postoutput(std::function<void()> job);

  // On the session's thread.
  void startgrab();
  void stopgrab();
  void takekeymap(std::uint32_t format, int fd, std::uint32_t size);
  void takekey(std::uint32_t time, std::uint32_t key, std::uint32_t state);
  void takemodifiers(const GrabEvent& event);
  void forward(const GrabEvent& event);
  void typenow(char32_t character);
  void notesent(const CompiledKeymap& keymap, std::uint32_t keycode);
  // A keymap and its compiled form, as the virtual keyboard may have it.
  struct Keymap {
    std::shared_ptr<const std::string> text;
    std::shared_ptr<CompiledKeymap> compiled;
  };
  // Gives the virtual keyboard `keymap` unless it has it already.
  void usekeymap(const Keymap& keymap);
  void uploadkeymap(const std::string& text);
  // Where a synthetic key of `keysym` is: in the keymap of the user's keys,
  // or where that lacks it (a keymap made for a few characters, as a typing
  // tool makes), in a full one.
  struct Located {
    Keymap keymap;
    KeyPlace place;
  };
  std::optional<Located> locate(std::uint32_t keysym);
  // Waits, reading the compositor's events, until the focused program has
  // caught up with what it was sent (see committext).
  void settle();
  void sendkeycode(std::uint32_t keycode, bool down);
  void sendmodifiers();

  WaylandConnection connection_;
  WaylandWorker worker_{connection_};
  wl_seat* seat_ = nullptr;
  zwp_input_method_manager_v2* manager_ = nullptr;
  zwp_input_method_v2* inputmethod_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  bool unavailable_ = false;
  bool ready_ = false;
  std::string failure_;

  // The session's thread's own.
  zwp_input_method_keyboard_grab_v2* grab_ = nullptr;
  KeySink sink_;
  KeyGate gate_;
  Keymap arrived_;           // the grab's last keymap
  Keymap forwarded_;         // the keymap of the user's keys sent on so far
  Keymap uploaded_;          // the virtual keyboard's
  Keymap full_;              // for synthetic keys the user's keymap lacks; made when needed
  GrabEvent usermodifiers_;  // the keyboard's modifiers as the grab last told them
  GrabEvent sentmodifiers_;  // the virtual keyboard's, as last sent
  std::vector<std::uint32_t> pressed_;  // keys down on the virtual keyboard
  std::vector<std::uint8_t> actionvks_;
  // The text-input state the compositor tells: pending until its done.
  bool pendingfocus_ = false;  // a field took the focus in this state
  // The focused field has told its state after a key sent to it.
  bool tellsafterkeys_ = false;
  TextFieldTracker field_;
  std::function<void()> fieldwatch_;
  std::uint32_t doneevents_ = 0;  // the serial of a commit
  std::atomic<bool> textinputactive_ = false;
  // Set by focusmoving, cleared by the next state with a focus change.
  std::mutex focusmutex_;
  std::condition_variable focussettled_;
  bool focusmoving_ = false;
  // When the program was last sent a key or text, and when the compositor
  // last told of its text-input state.
  KeyGate::Clock::time_point lastsent_;
  KeyGate::Clock::time_point lastdone_;

  // The batch being made, on the caller's thread.
  JobBatch batch_;
};

}  // namespace wl
