#pragma once
// Holding back what the user types while an expansion runs, with keyboard
// grabs on one X connection. Used on the keyboard thread only (X11Keyboard).
//
// A press of an action key that does not autorepeat (Shift, Ctrl) meets a
// passive grab that freezes the keyboard: nothing typed after it reaches any
// window before the engine has looked at that key. Then either the key goes on
// as if nothing had happened (actionkeyhandled), or an expansion holds what
// the user types (hold) until its end (release), when the held keys are typed
// again through XTest in their order. The expansion's own keys pass through
// short gaps in the grabs (letinputthrough, endinput). Nothing waits on the
// engine for long: a freeze ends by itself after kFreezeLimit, a hold after
// kHoldLimit. A hold asked for an action key whose freeze ran out comes too
// late: what was typed behind the key has reached its window, and the
// expansion must not type over it (hold says so).

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "base/ran_out_presses.h"

struct _XDisplay;
union _XEvent;

namespace wl {

class KeyHold {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFreezeLimit = std::chrono::milliseconds(1000);
  static constexpr auto kHoldLimit = std::chrono::seconds(10);
  // While the user types on behind an action key, a gap opens only once no
  // press has come for kSettle (the rest of the burst may still be on its
  // way), or after kSettleLimit. Behind a lone action key (its release
  // aside) a gap opens at once: the server takes a gap's requests in one
  // go, and a key that comes before or after them meets a grab.
  static constexpr auto kSettle = std::chrono::milliseconds(6);
  static constexpr auto kSettleLimit = std::chrono::milliseconds(50);

  // `display` may be null: then nothing is ever held.
  explicit KeyHold(_XDisplay* display);
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // The key codes of the action keys whose press freezes the keyboard; an
  // empty list ends every grab, and what was held goes out.
  void setactionkeycodes(std::vector<std::uint32_t> keycodes);
  const std::vector<std::uint32_t>& actionkeycodes() const { return actionkeycodes_; }
  // Nothing is held or frozen, and no gap is open.
  bool idle() const { return mode_ == Mode::idle && !gap_; }
  // The engine is done with the press of `keycode` at server time `time`.
  void actionkeyhandled(std::uint32_t keycode, std::uint32_t time);
  // False when the hold comes too late: an action key's freeze ran out
  // before the engine was done with it. Then nothing is held, and late()
  // holds until the release.
  bool hold();
  void release();
  bool late() const { return late_; }

  // Types this program's own `keycode` (press or release) in a gap: through
  // the keyboard the user typed on last where it is known (own_keys.h),
  // else through XTEST. `owned` false: the key stands in for the user's own
  // (the release of a modifier they hold, which that keyboard will then not
  // report again), and the key capture takes it for theirs.
  void type(std::uint32_t keycode, bool down, bool owned = true);
  // Opens a gap in the grabs for this program's own synthetic key (press or
  // release of `keycode`); the gap stays open until endinput. The requests
  // of a gap go to the server at once, so the user's keys can hardly slip
  // through it: nothing that waits for the server may come between
  // letinputthrough and endinput.
  void letinputthrough(std::uint32_t keycode = 0, bool down = false);
  void endinput();

  // Reads every event of the connection; events that are not the grabs'
  // go to the handler set here.
  void setotherevents(std::function<void(_XEvent&)> other) { other_ = std::move(other); }
  void readevents();
  // When the current freeze or hold must end at the latest; max() for none.
  Clock::time_point deadline() const;
  // Ends a freeze or hold that has outlived its limit.
  void expire(Clock::time_point now);
  // The display has gone, and with it every grab: Xlib is not called again.
  void forgetdisplay() {
    display_ = nullptr;
    userkeyboard_ = nullptr;
  }

 private:
  enum class Mode {
    idle,     // nothing held; the passive grabs wait for an action key
    frozen,   // an action key press froze the keyboard; the engine decides
    holding,  // an expansion runs; the user's keys come to this connection
    keeping,  // an expansion ended, and among the kept keys is an action
              // key press that the engine has yet to see
  };
  struct Key {
    std::uint32_t keycode;
    bool down;
    std::uint32_t time;
    bool synthetic;  // from an XTEST device: no engine will look at it
  };

  void finddevices();
  bool isxtest(int deviceid) const;
  // Opens the keyboard the user typed on last for typing through it; before
  // a gap opens, as it asks the server.
  void openuserkeyboard();
  void closeuserkeyboard();
  // Types one of the user's own keys again, in a gap, through XTEST: the key
  // capture has met it already, and must not meet it twice (the capture
  // reads its keys later than this thread, and could take the user's first
  // press for this one).
  void retype(std::uint32_t keycode, bool down);
  // `serial`: the last request the server had handled when it sent the key.
  void handlekey(const Key& key, unsigned long serial);
  bool grabactive();
  void grabpassive();
  void ungrabpassive();
  void letfrozengo();
  // Reads the freeze of an action key that the key capture has reported.
  void readfreeze();
  // Types the kept keys up to the next action key press that the engine has
  // yet to see, and holds from there on; without one, the hold ends.
  void flushkept();
  // Every kept key goes out and nothing is held any more.
  void releaseall();
  // Leaves a hold or a keeping: the keyboard is the user's again.
  void becomeidle();
  // Types the first `count` kept keys again; a key left down by them that
  // is up on the keyboard, and not let go of further on, is let go of.
  void replay(std::size_t count);
  std::vector<std::uint32_t> keptdown(std::size_t count) const;
  void notereleasesinthegap();
  // Waits while the user's keys keep coming; see kSettle.
  void settle();
  bool pending(std::uint32_t keycode, std::uint32_t time) const;
  // A press of an action key that the engine will see.
  bool isaction(const Key& key) const;

  _XDisplay* display_;
  int xiopcode_ = -1;
  int keyboard_ = -1;  // the master keyboard
  std::vector<int> xtestdevices_;
  int userdevice_ = -1;             // the keyboard the user typed on last
  std::uint32_t lastusertime_ = 0;  // the server time of the user's newest key
  void* userkeyboard_ = nullptr;    // that keyboard opened for typing: an XDevice
  int openeddevice_ = -1;
  std::vector<std::uint32_t> actionkeycodes_;
  std::vector<std::uint32_t> grabbed_;  // passive grabs in force
  bool gap_ = false;                    // grabs lifted for this program's keys
  bool passivelifted_ = false;          // the action keys' grabs too
  Clock::time_point lastpress_;         // when the last press typed behind an action key came
  unsigned long heldthrough_ = 0;       // keys sent before this request reached a hold
  std::function<void(_XEvent&)> other_;
  Mode mode_ = Mode::idle;
  std::deque<Key> kept_;
  bool firsthandled_ = false;  // the first kept key is the press being handled
  // The press whose expansion held the keys: the engine says it is done with
  // it after the hold, and that must not be taken for the next kept press
  // (both may fall on one millisecond).
  std::optional<Key> expansionkey_;
  RanOutPresses ranout_{kHoldLimit};  // action key presses whose freeze ran out
  bool late_ = false;                 // the hold came too late: the expansion types nothing
  Clock::time_point since_;
};

}  // namespace wl
