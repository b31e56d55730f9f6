#pragma once
// The program as an IBus engine ("wordloom"), on a thread and a GLib
// context of its own. While key capture runs, every key typed into a text
// field that uses IBus comes here first: it is handed to the engine's side
// as a capture record and answered "not handled", so that the program
// types it itself with the user's layout. KeyGate keeps an answer back
// while the engine looks at an action key or an expansion runs; the
// program then gets the typed-ahead keys after the expansion's text, in
// their order. Text goes in through the engine's commit; the trigger goes
// through the field's surrounding text where the program offers it, else
// as forwarded Backspaces that the commit waits for.
//
// Nothing here waits for the GUI thread. If the program ends, the daemon
// loses the engine and the fields type on by themselves at once.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ibus/glib_worker.h"
#include "platform/ibus/ibus_engine_object.h"
#include "platform/ibus/ibus_fields.h"
#include "platform/ibus/shell_overview.h"
#include "platform/typing/captured_key.h"
#include "platform/typing/key_gate.h"
#include "platform/typing/text_field_watch.h"

typedef struct _IBusBus IBusBus;
typedef struct _IBusFactory IBusFactory;

namespace wl {

inline constexpr const char* kIbusEngineName = "wordloom";
inline constexpr const char* kIbusComponentName = "org.freedesktop.IBus.Wordloom";

class IbusSession : public KeyGrab, public FieldChanges, private IbusEngineEvents {
 public:
  IbusSession();
  ~IbusSession() override;
  IbusSession(const IbusSession&) = delete;
  IbusSession& operator=(const IbusSession&) = delete;

  // Connects to the IBus daemon of the session and offers the engine;
  // false with the reason in `why`.
  bool open(std::string& why);
  bool ready() const override { return ready_; }
  const std::string& failure() const override { return failure_; }
  // The daemon uses another engine for typing at the moment: its name;
  // empty while the program's engine is the one in use.
  std::string otherengine() const;

  void grab(KeySink sink) override;
  void ungrab() override;

  // The engine's side (KeyboardOutput); each call returns at once and is
  // carried out in order.
  void setactionkeys(std::vector<std::uint8_t> vks);
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time);
  void holdtyping();
  void releasetyping();
  void sendkey(std::uint8_t vk, bool down);
  void typecharacter(char32_t character);
  // A text field that uses IBus has the focus.
  bool fieldfocused() const;
  void committext(std::size_t erase, std::string_view text);
  void erasecharacters(std::size_t count);
  // Waits until everything asked so far has been carried out.
  void flush();
  // Waits until the focused field has caught up with the keys sent to it
  // (after a Tab: until the next field has the focus).
  void awaitfield();

  // Called on the session's thread whenever the focused field changes
  // under the user's word (another field, or the caret moved with no key
  // to explain it); null for never.
  void watchfield(std::function<void()> changed) override;
  // The focused field's program, as its input context names it.
  IbusFields& fields() { return fields_; }
  const IbusFields& fields() const { return fields_; }

 private:
  bool connect(std::string& why);
  void post(std::function<void()> job);
  // A step of the engine's side; it returns false while it has to wait
  // (see settled).
  using Step = std::function<bool(KeyGate::Clock::time_point now)>;
  void addstep(Step step);
  void runsteps(KeyGate::Clock::time_point now);
  KeyGate::Clock::time_point deadline() const;
  // The focused field has caught up with the keys forwarded to it.
  bool settled(KeyGate::Clock::time_point now) const;
  void forwardkey(std::uint32_t keyval, std::uint32_t keycode, bool down);
  void erase(std::size_t count);
  void answernext();
  void noteactivity(KeyGate::Clock::time_point now);

  // IbusEngineEvents, on the session's thread.
  void key(IBusEngine* engine, std::uint32_t keyval, std::uint32_t keycode, std::uint32_t state,
           GDBusMethodInvocation* answer) override;
  void focusin(IBusEngine* engine, const char* context, const char* client) override;
  void focusout(IBusEngine* engine) override;
  void caret(IBusEngine* engine, int x, int y, int width, int height) override;
  void capabilities(IBusEngine* engine, std::uint32_t caps) override;
  void surroundingtext(IBusEngine* engine, const char* text, std::uint32_t cursor) override;
  void contenttype(IBusEngine* engine, std::uint32_t purpose, std::uint32_t hints) override;
  void gone(IBusEngine* engine) override;
  IBusEngine* makeengine(const char* name);
  static IBusEngine* createengine(IBusFactory* factory, const char* name, void* session);
  static void globalenginechanged(IBusBus* bus, const char* name, void* session);

  GlibWorker worker_;
  bool ready_ = false;
  std::string failure_;
  IbusFields fields_;
  ShellOverview overview_;

  // The session's thread's own.
  IBusBus* bus_ = nullptr;
  IBusFactory* factory_ = nullptr;
  std::uint32_t enginesmade_ = 0;
  KeySink sink_;
  KeyGate gate_;
  struct Unanswered {
    GDBusMethodInvocation* answer;
    bool changesfield;  // not a modifier
  };
  std::deque<Unanswered> unanswered_;  // in the gate's order
  std::vector<std::uint8_t> actionvks_;
  std::deque<Step> steps_;
  std::uint32_t lasttime_ = 0;
  std::function<void()> fieldwatch_;
  // When a key last went to the field, and when the field last told of
  // its state (caret, text, focus).
  KeyGate::Clock::time_point lastkey_;
  KeyGate::Clock::time_point lasttold_;
  bool keyssent_ = false;  // forwarded keys the field has not told of yet
  // A Tab went to the field: what follows waits for the next field's focus.
  bool focusmoves_ = false;

  std::mutex stepsmutex_;
  std::condition_variable stepsdone_;
  bool stepsidle_ = true;

  mutable std::mutex enginemutex_;
  std::string globalengine_;
};

}  // namespace wl
