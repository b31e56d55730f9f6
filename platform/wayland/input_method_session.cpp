#include "platform/wayland/input_method_session.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/key_table.h"
#include "base/keysym_to_vk.h"
#include "base/timeline.h"
#include "base/utf.h"
#include "base/virtual_keys.h"
#include "input-method-unstable-v2-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace wl {
namespace {

// The globals the session needs, by the names the compositor offers them.
constexpr const char* kNeededGlobals[] = {"wl_seat", "zwp_input_method_manager_v2",
                                          "zwp_virtual_keyboard_manager_v1"};

}  // namespace

// The compositor's events, handed to the session on its thread.
struct InputMethodSession::Listeners {
  static InputMethodSession& session(void* data) { return *static_cast<InputMethodSession*>(data); }

  // What the focused text field asks for takes effect at the next done.
  static void activate(void* data, zwp_input_method_v2*) {
    session(data).pendingfocus_ = true;
    session(data).field_.activate();
  }
  static void deactivate(void* data, zwp_input_method_v2*) { session(data).field_.deactivate(); }
  static void surroundingtext(void* data, zwp_input_method_v2*, const char* text,
                              std::uint32_t cursor, std::uint32_t anchor) {
    session(data).field_.surroundingtext(text != nullptr ? text : "", cursor, anchor);
  }
  static void textchangecause(void* data, zwp_input_method_v2*, std::uint32_t cause) {
    session(data).field_.textchangecause(cause);
  }
  static void contenttype(void*, zwp_input_method_v2*, std::uint32_t, std::uint32_t) {}
  static void done(void* data, zwp_input_method_v2*) {
    InputMethodSession& im = session(data);
    ++im.doneevents_;
    const auto now = KeyGate::Clock::now();
    // A field that tells its state after a key is waited for after the next.
    if (im.pendingfocus_) im.tellsafterkeys_ = false;
    if (im.lastsent_ > im.lastdone_) im.tellsafterkeys_ = true;
    const bool wordends = im.field_.done(now, im.lastsent_);
    im.lastdone_ = now;
    im.textinputactive_ = im.field_.active();
    if (im.pendingfocus_) {
      im.pendingfocus_ = false;
      std::scoped_lock lock(im.focusmutex_);
      im.focusmoving_ = false;
      im.focussettled_.notify_all();
    }
    if (wordends) timelinemark("text field changed");
    if (wordends && im.fieldwatch_) im.fieldwatch_();
  }
  static void unavailable(void* data, zwp_input_method_v2*) { session(data).unavailable_ = true; }

  static void keymap(void* data, zwp_input_method_keyboard_grab_v2*, std::uint32_t format,
                     std::int32_t fd, std::uint32_t size) {
    session(data).takekeymap(format, fd, size);
  }
  static void key(void* data, zwp_input_method_keyboard_grab_v2*, std::uint32_t /*serial*/,
                  std::uint32_t time, std::uint32_t key, std::uint32_t state) {
    session(data).takekey(time, key, state);
  }
  static void modifiers(void* data, zwp_input_method_keyboard_grab_v2*, std::uint32_t /*serial*/,
                        std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                        std::uint32_t group) {
    GrabEvent event;
    event.kind = GrabEvent::Kind::modifiers;
    event.depressed = depressed;
    event.latched = latched;
    event.locked = locked;
    event.group = group;
    session(data).takemodifiers(event);
  }
  // The focused program repeats a held key by itself.
  static void repeatinfo(void*, zwp_input_method_keyboard_grab_v2*, std::int32_t, std::int32_t) {}

  static constexpr zwp_input_method_v2_listener kInputMethod = {
      .activate = activate,
      .deactivate = deactivate,
      .surrounding_text = surroundingtext,
      .text_change_cause = textchangecause,
      .content_type = contenttype,
      .done = done,
      .unavailable = unavailable,
  };
  static constexpr zwp_input_method_keyboard_grab_v2_listener kGrab = {
      .keymap = keymap,
      .key = key,
      .modifiers = modifiers,
      .repeat_info = repeatinfo,
  };
};

InputMethodSession::InputMethodSession()
    : gate_([this](const GrabEvent& event) { forward(event); }) {}

InputMethodSession::~InputMethodSession() {
  worker_.stop();
  if (grab_) zwp_input_method_keyboard_grab_v2_release(grab_);
  if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
  if (inputmethod_) zwp_input_method_v2_destroy(inputmethod_);
  if (manager_) zwp_input_method_manager_v2_destroy(manager_);
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (seat_) wl_seat_destroy(seat_);
  if (connection_.connected()) wl_display_flush(connection_.display());
}

bool InputMethodSession::open(std::string& why) {
  ready_ = openinputmethod(why);
  failure_ = ready_ ? std::string() : why;
  return ready_;
}

bool InputMethodSession::openinputmethod(std::string& why) {
  if (!connection_.connected()) {
    why = "no Wayland compositor answers at WAYLAND_DISPLAY";
    return false;
  }
  std::string missing;
  for (const char* global : kNeededGlobals) {
    if (connection_.offers(global)) continue;
    missing += missing.empty() ? global : std::string(", ") + global;
  }
  if (!missing.empty()) {
    why = "the Wayland compositor does not offer " + missing +
          " (wlroots compositors such as sway, Hyprland, river, labwc and Wayfire do)";
    return false;
  }
  seat_ = connection_.bind<wl_seat>(wl_seat_interface, 1);
  manager_ =
      connection_.bind<zwp_input_method_manager_v2>(zwp_input_method_manager_v2_interface, 1);
  keyboards_ = connection_.bind<zwp_virtual_keyboard_manager_v1>(
      zwp_virtual_keyboard_manager_v1_interface, 1);
  inputmethod_ = zwp_input_method_manager_v2_get_input_method(manager_, seat_);
  zwp_input_method_v2_add_listener(inputmethod_, &Listeners::kInputMethod, this);
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);
  if (!connection_.roundtrip()) {
    why = "the Wayland compositor refused the input method or the virtual keyboard";
    return false;
  }
  if (unavailable_) {
    why =
        "another input method already runs on this seat, and only one can; "
        "Wordloom cannot start beside it";
    return false;
  }
  WaylandWorker::Handlers handlers;
  handlers.deadline = [this] { return gate_.deadline(); };
  handlers.woken = [this](WaylandWorker::Clock::time_point now) { gate_.expire(now); };
  if (!worker_.start(std::move(handlers))) {
    why = "the input method's thread cannot start";
    return false;
  }
  return true;
}

void InputMethodSession::post(std::function<void()> job) {
  if (batch_.open()) {
    batch_.add(std::move(job));
  } else {
    worker_.post(std::move(job));
  }
}

void InputMethodSession::grab(KeySink sink) {
  post([this, sink = std::move(sink)] {
    sink_ = sink;
    startgrab();
  });
  flush();  // the keys come here from now on
}

void InputMethodSession::ungrab() {
  post([this] { stopgrab(); });
  flush();
}

void InputMethodSession::startgrab() {
  if (grab_ || unavailable_) return;
  grab_ = zwp_input_method_v2_grab_keyboard(inputmethod_);
  zwp_input_method_keyboard_grab_v2_add_listener(grab_, &Listeners::kGrab, this);
}

void InputMethodSession::stopgrab() {
  gate_.openall();
  sink_ = nullptr;
  if (!grab_) return;
  zwp_input_method_keyboard_grab_v2_release(grab_);
  grab_ = nullptr;
}

void InputMethodSession::takekeymap(std::uint32_t format, int fd, std::uint32_t size) {
  std::string text;
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      const char* begin = static_cast<const char*>(mapped);
      text.assign(begin, strnlen(begin, size));
      munmap(mapped, size);
    }
  }
  close(fd);
  // The compositor hands the same keymap out again at every change of
  // keyboard and focus: it is compiled, and passed on, once.
  const bool same = arrived_.text && *arrived_.text == text;
  if (!same) {
    std::shared_ptr<CompiledKeymap> compiled = CompiledKeymap::fromtext(text);
    if (!compiled) return;  // the keys go on with the keymap they had
    arrived_ = {std::make_shared<const std::string>(std::move(text)), std::move(compiled)};
  }
  GrabEvent event;
  event.kind = GrabEvent::Kind::keymap;
  event.keymap = arrived_.text;
  gate_.arrive(event, false, KeyGate::Clock::now());
}

void InputMethodSession::takekey(std::uint32_t time, std::uint32_t key, std::uint32_t state) {
  const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  if (down) timelinemark("key pressed");
  const std::uint32_t keycode = key + kXkbOffset;
  const std::uint32_t modifiers =
      usermodifiers_.depressed | usermodifiers_.latched | usermodifiers_.locked;
  CapturedKey captured;
  captured.down = down;
  captured.keymap = arrived_.text;
  TKbDllHookStruct& record = captured.record;
  bool alt = false;
  bool ctrl = false;
  if (const CompiledKeymap* keymap = arrived_.compiled.get()) {
    const VirtualKey virtualkey =
        wl::virtualkey(keymap->basekeysym(keycode, usermodifiers_.group), keycode);
    record.vkCode = virtualkey.code;
    record.flags = virtualkey.extended ? kKeyFlagExtended : 0;
    alt = (modifiers & keymap->modifiermask("Mod1")) != 0;
    ctrl = (modifiers & keymap->modifiermask("Control")) != 0;
  }
  record.scanCode = keycode;
  record.flags |= (alt ? kKeyFlagAltDown : 0) | (down ? 0 : kKeyFlagUp);
  record.time = time;
  record.dwExtraInfo = packedkeystate(modifiers, usermodifiers_.group);
  captured.kind = keymessagekind(record.vkCode, alt, ctrl, down);

  GrabEvent event;
  event.time = time;
  event.key = key;
  event.state = state;
  const bool enginewaits = down && sink_ && isactionkey(actionvks_, record.vkCode);
  gate_.arrive(event, enginewaits, KeyGate::Clock::now());
  if (sink_) sink_(captured);
}

void InputMethodSession::takemodifiers(const GrabEvent& event) {
  usermodifiers_ = event;
  gate_.arrive(event, false, KeyGate::Clock::now());
}

void InputMethodSession::forward(const GrabEvent& event) {
  switch (event.kind) {
    case GrabEvent::Kind::keymap:
      // Compiled when it came, unless a later one has come since.
      forwarded_ = {event.keymap, event.keymap == arrived_.text
                                      ? arrived_.compiled
                                      : std::shared_ptr(CompiledKeymap::fromtext(*event.keymap))};
      usekeymap(forwarded_);
      break;
    case GrabEvent::Kind::modifiers:
      sentmodifiers_ = event;
      sendmodifiers();
      break;
    case GrabEvent::Kind::key: {
      if (!forwarded_.compiled) return;  // the compositor refuses keys without a keymap
      usekeymap(forwarded_);
      const std::uint32_t keycode = event.key + kXkbOffset;
      const bool down = event.state == WL_KEYBOARD_KEY_STATE_PRESSED;
      zwp_virtual_keyboard_v1_key(keyboard_, event.time, event.key, event.state);
      if (down) notesent(*forwarded_.compiled, keycode);
      std::erase(pressed_, keycode);
      if (down) {
        pressed_.push_back(keycode);
        timelinemark("key forwarded");
      }
      break;
    }
  }
}

// A key that may change the field: a later commit waits for the field to
// tell its state after it (settle). A modifier changes nothing in the field,
// and a field tells nothing after it.
void InputMethodSession::notesent(const CompiledKeymap& keymap, std::uint32_t keycode) {
  if (keymap.keymodifiers(keycode) == 0) lastsent_ = KeyGate::Clock::now();
}

void InputMethodSession::usekeymap(const Keymap& keymap) {
  if (uploaded_.text == keymap.text) return;
  uploadkeymap(*keymap.text);
  uploaded_ = keymap;
  sendmodifiers();
}

// The compositor reads a keymap from a file it maps: the text and its
// terminating zero byte.
void InputMethodSession::uploadkeymap(const std::string& text) {
  const int fd = memfd_create("wordloom-keymap", MFD_CLOEXEC);
  if (fd < 0) return;
  const std::size_t size = text.size() + 1;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t put = write(fd, text.c_str() + written, size - written);
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  if (written == size) {
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(size));
  }
  close(fd);
}

void InputMethodSession::sendmodifiers() {
  if (!uploaded_.text) return;
  zwp_virtual_keyboard_v1_modifiers(keyboard_, sentmodifiers_.depressed, sentmodifiers_.latched,
                                    sentmodifiers_.locked, sentmodifiers_.group);
}

std::optional<InputMethodSession::Located> InputMethodSession::locate(std::uint32_t keysym) {
  if (keysym == 0) return std::nullopt;
  if (forwarded_.compiled) {
    if (const auto place = forwarded_.compiled->find(keysym, sentmodifiers_.group)) {
      return Located{forwarded_, *place};
    }
  }
  if (!full_.compiled) {
    full_.compiled = CompiledKeymap::fromnames("us");
    if (!full_.compiled) return std::nullopt;
    full_.text = std::make_shared<const std::string>(full_.compiled->text());
  }
  if (const auto place = full_.compiled->find(keysym, 0)) return Located{full_, *place};
  return std::nullopt;
}

// A modifier key also changes the modifiers the virtual keyboard tells: the
// compositor takes them from the modifiers request only.
void InputMethodSession::sendkeycode(std::uint32_t keycode, bool down) {
  if (!uploaded_.compiled) return;
  zwp_virtual_keyboard_v1_key(
      keyboard_, monotonicmilliseconds(), keycode - kXkbOffset,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  std::erase(pressed_, keycode);
  if (down) pressed_.push_back(keycode);
  const std::uint32_t modifiers = uploaded_.compiled->keymodifiers(keycode);
  if (modifiers == 0) return;
  if (down) {
    sentmodifiers_.depressed |= modifiers;
  } else {
    sentmodifiers_.depressed &= ~modifiers;
  }
  sendmodifiers();
}

void InputMethodSession::setactionkeys(std::vector<std::uint8_t> vks) {
  post([this, vks = std::move(vks)] {
    actionvks_ = vks;
    if (actionvks_.empty()) gate_.openall();
  });
  flush();
}

void InputMethodSession::actionkeyhandled(std::uint32_t keycode, std::uint32_t time) {
  if (keycode < kXkbOffset) return;
  post([this, keycode, time] {
    gate_.actionkeyhandled(keycode - kXkbOffset, time, KeyGate::Clock::now());
  });
}

// Too late to hold, the expansion types nothing: the user's keys behind its
// action key have reached the program, and the erase would take them.
void InputMethodSession::holdtyping() {
  post([this] { gate_.hold(KeyGate::Clock::now()); });
}

void InputMethodSession::releasetyping() {
  post([this] { gate_.release(KeyGate::Clock::now()); });
}

void InputMethodSession::postoutput(std::function<void()> job) {
  post([this, job = std::move(job)] {
    if (!gate_.late()) job();
  });
}

void InputMethodSession::sendkey(std::uint8_t vk, bool down) {
  postoutput([this, vk, down] {
    const std::optional<Located> key = locate(keysymofvirtualkey(vk));
    if (!key) return;
    usekeymap(key->keymap);
    sendkeycode(key->place.keycode, down);
    if (down) notesent(*key->keymap.compiled, key->place.keycode);
  });
}

// The character's level comes from the modifiers sent with it alone: a held
// Shift or a Caps Lock must not change it.
void InputMethodSession::typecharacter(char32_t character) {
  postoutput([this, character] { typenow(character); });
}

void InputMethodSession::typenow(char32_t character) {
  const std::optional<Located> key = locate(CompiledKeymap::characterkeysym(character));
  if (!key) return;
  usekeymap(key->keymap);
  const GrabEvent before = sentmodifiers_;
  sentmodifiers_.depressed = key->place.modifiers;
  sentmodifiers_.latched = 0;
  sentmodifiers_.locked = 0;
  sendmodifiers();
  const std::uint32_t time = monotonicmilliseconds();
  const std::uint32_t code = key->place.keycode - kXkbOffset;
  zwp_virtual_keyboard_v1_key(keyboard_, time, code, WL_KEYBOARD_KEY_STATE_PRESSED);
  zwp_virtual_keyboard_v1_key(keyboard_, time, code, WL_KEYBOARD_KEY_STATE_RELEASED);
  lastsent_ = KeyGate::Clock::now();
  sentmodifiers_ = before;
  sendmodifiers();
}

void InputMethodSession::releaseheldmodifiers() {
  postoutput([this] {
    if (!uploaded_.compiled) return;
    const std::vector<std::uint32_t> held = pressed_;
    for (std::uint32_t keycode : held) {
      if (uploaded_.compiled->keymodifiers(keycode) != 0) sendkeycode(keycode, false);
    }
    sentmodifiers_.depressed = 0;
    sentmodifiers_.latched = 0;
    sendmodifiers();
  });
}

// A program applies a commit only when it has seen every state it told the
// compositor of (the serial of its text-input commits): one that is telling
// it something new as the commit comes, as a terminal does after each key
// or text it shows, drops the text. So the Backspaces and the text wait
// until the program has told its state after the last key or text it was
// sent and has then been quiet for kQuiet, and then go out together, before
// it can show anything new. A field that has never told its state after a
// key since it took the focus (one that shows nothing for a key: a terminal
// program that does not echo) is waited for kUntold only; one that has, up
// to kSettleLimit. The user's keys are held meanwhile, as an expansion
// holds them.
void InputMethodSession::settle() {
  constexpr auto kQuiet = std::chrono::milliseconds(40);
  constexpr auto kUntold = std::chrono::milliseconds(100);
  constexpr auto kSettleLimit = std::chrono::milliseconds(300);
  const auto limit = KeyGate::Clock::now() + kSettleLimit;
  while (KeyGate::Clock::now() < limit) {
    const bool caughtup = lastdone_ >= lastsent_;
    const auto until = caughtup          ? std::max(lastsent_, lastdone_) + kQuiet
                       : tellsafterkeys_ ? limit
                                         : lastsent_ + kUntold;
    if (KeyGate::Clock::now() >= until) return;
    if (!worker_.dispatchuntil(std::min(until, limit))) return;
  }
}

// A request holds at most about 4000 bytes of text: a longer text goes in
// pieces, each cut between two characters, each with its commit. A field
// that no longer takes the input method's text (a key sent before, a Tab,
// moved the focus to one that does not) gets the text as typed keys.
void InputMethodSession::committext(std::size_t erase, std::string_view text) {
  postoutput([this, erase, text = std::string(text)] {
    settle();
    // A field that tells its text loses the trigger with the text's commit;
    // one that does not, through Backspaces before it.
    const std::optional<std::uint32_t> before =
        textinputactive_ && erase > 0 ? field_.bytesbeforecaret(erase) : std::nullopt;
    if (before) {
      zwp_input_method_v2_delete_surrounding_text(inputmethod_, *before, 0);
    } else if (const std::optional<Located> backspace =
                   locate(keysymofvirtualkey(vk::kBackspace))) {
      usekeymap(backspace->keymap);
      for (std::size_t i = 0; i < erase; ++i) {
        sendkeycode(backspace->place.keycode, true);
        sendkeycode(backspace->place.keycode, false);
      }
    }
    if (!textinputactive_) {
      for (std::size_t at = 0; at < text.size();) typenow(decodeutf8(text, at));
      timelinemark("text typed");
      return;
    }
    if (text.empty() && before) zwp_input_method_v2_commit(inputmethod_, doneevents_);
    constexpr std::size_t kPiece = 3000;
    std::size_t begin = 0;
    while (begin < text.size()) {
      std::size_t end = std::min(text.size(), begin + kPiece);
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
      const std::string piece = text.substr(begin, end - begin);
      zwp_input_method_v2_commit_string(inputmethod_, piece.c_str());
      zwp_input_method_v2_commit(inputmethod_, doneevents_);
      begin = end;
    }
    lastsent_ = KeyGate::Clock::now();
    timelinemark("text committed");
  });
}

// A program that takes text says so (activate) soon after it has the focus;
// one that does not says nothing, and the wait ends at the limit.
bool InputMethodSession::textinputactive() {
  constexpr auto kFocusSettleLimit = std::chrono::milliseconds(300);
  std::unique_lock lock(focusmutex_);
  focussettled_.wait_for(lock, kFocusSettleLimit, [this] { return !focusmoving_; });
  focusmoving_ = false;
  return textinputactive_.load();
}

void InputMethodSession::focusmoving() {
  std::scoped_lock lock(focusmutex_);
  focusmoving_ = true;
}

void InputMethodSession::focusstays() {
  std::scoped_lock lock(focusmutex_);
  focusmoving_ = false;
}

void InputMethodSession::watchfield(std::function<void()> changed) {
  post([this, changed = std::move(changed)] { fieldwatch_ = changed; });
  flush();
}

void InputMethodSession::flush() {
  worker_.flush();
}

void InputMethodSession::beginbatch() {
  batch_.begin();
}

void InputMethodSession::endbatch() {
  if (auto jobs = batch_.end()) worker_.post(std::move(jobs));
}

}  // namespace wl
