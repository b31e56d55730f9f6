#include "platform/ibus/ibus_session.h"

#include <ibus.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "base/timeline.h"
#include "base/virtual_keys.h"
#include "platform/ibus/ibus_keys.h"
#include "platform/typing/action_keys.h"

namespace wl {
namespace {

using Clock = KeyGate::Clock;
using std::chrono::milliseconds;

// How long a commit waits for the field to catch up with the keys sent to
// it: the field tells its state (caret, text) after a key, then stays quiet
// for kQuiet; a field that has told nothing after kUntold is taken to
// have caught up, and none waits longer than kSettleLimit.
constexpr auto kQuiet = milliseconds(20);
constexpr auto kUntold = milliseconds(100);
constexpr auto kSettleLimit = milliseconds(300);
// A caret that moves this long after the last key moved for another cause.
constexpr auto kKeyEcho = milliseconds(500);

bool ismodifier(std::uint32_t vk) {
  return vk == vk::kShift || vk == vk::kCtrl || vk == vk::kAlt ||
         (vk >= vk::kLeftShift && vk <= vk::kRightAlt) || vk == vk::kLeftWindows ||
         vk == vk::kRightWindows || vk == vk::kCapsLock;
}

IBusComponent* newcomponent() {
  IBusComponent* component =
      ibus_component_new(kIbusComponentName, "Wordloom: triggers typed in any program expand",
                         "1.0", "proprietary", "Wordloom", "", "", "wordloom");
  IBusEngineDesc* engine = ibus_engine_desc_new_varargs(
      "name", kIbusEngineName, "longname", "Wordloom", "description",
      "Expands triggers to texts; types with the current keyboard layout", "language", "other",
      "license", "proprietary", "author", "Wordloom", "icon", "", "layout", "default", "rank", 0,
      nullptr);
  ibus_component_add_engine(component, engine);
  return component;
}

}  // namespace

IbusSession::IbusSession() : gate_([this](const GrabEvent&) { answernext(); }) {}

IbusSession::~IbusSession() {
  worker_.call([this] {
    gate_.openall();
    if (factory_ != nullptr) g_object_unref(factory_);
    if (bus_ != nullptr) g_object_unref(bus_);
    factory_ = nullptr;
    bus_ = nullptr;
  });
  worker_.stop();
}

bool IbusSession::open(std::string& why) {
  worker_.start({[this] { return deadline(); },
                 [this](Clock::time_point now) {
                   gate_.expire(now);
                   runsteps(now);
                 }});
  bool connected = false;
  worker_.call([&] { connected = connect(why); });
  ready_ = connected;
  failure_ = connected ? std::string() : why;
  return connected;
}

bool IbusSession::connect(std::string& why) {
  ibus_init();
  bus_ = ibus_bus_new();
  if (bus_ == nullptr || !ibus_bus_is_connected(bus_)) {
    why = "no IBus daemon answers in this session (start it with \"ibus-daemon -d\")";
    return false;
  }
  GDBusConnection* connection = ibus_bus_get_connection(bus_);
  factory_ = ibus_factory_new(connection);
  g_signal_connect(factory_, "create-engine", G_CALLBACK(createengine), this);
  // Where no component file names the engine, the program tells the
  // daemon of it itself.
  const gchar* names[] = {kIbusEngineName, nullptr};
  IBusEngineDesc** known = ibus_bus_get_engines_by_names(bus_, names);
  const bool installed = known != nullptr && known[0] != nullptr;
  for (IBusEngineDesc** desc = known; desc != nullptr && *desc != nullptr; ++desc) {
    g_object_unref(*desc);
  }
  g_free(known);
  if (!installed && !ibus_bus_register_component(bus_, newcomponent())) {
    why = "the IBus daemon did not take the engine \"wordloom\"";
    return false;
  }
  const guint32 owner = ibus_bus_request_name(bus_, kIbusComponentName, 0);
  if (owner != IBUS_BUS_REQUEST_NAME_REPLY_PRIMARY_OWNER &&
      owner != IBUS_BUS_REQUEST_NAME_REPLY_ALREADY_OWNER) {
    why = "another program is IBus's engine \"wordloom\" already (another Wordloom?)";
    return false;
  }
  overview_.follow();
  ibus_bus_set_watch_ibus_signal(bus_, TRUE);
  g_signal_connect(bus_, "global-engine-changed", G_CALLBACK(globalenginechanged), this);
  IBusEngineDesc* global = ibus_bus_get_global_engine(bus_);
  {
    std::scoped_lock lock(enginemutex_);
    globalengine_ = global != nullptr ? ibus_engine_desc_get_name(global) : "";
  }
  if (global != nullptr) g_object_unref(global);
  return true;
}

std::string IbusSession::otherengine() const {
  std::scoped_lock lock(enginemutex_);
  return globalengine_ == kIbusEngineName ? std::string()
                                          : (globalengine_.empty() ? "none" : globalengine_);
}

void IbusSession::globalenginechanged(IBusBus* /*bus*/, const char* name, void* session) {
  auto* self = static_cast<IbusSession*>(session);
  std::scoped_lock lock(self->enginemutex_);
  self->globalengine_ = name != nullptr ? name : "";
}

IBusEngine* IbusSession::createengine(IBusFactory* /*factory*/, const char* name, void* session) {
  return static_cast<IbusSession*>(session)->makeengine(name);
}

IBusEngine* IbusSession::makeengine(const char* name) {
  const std::string path =
      "/org/freedesktop/IBus/Engine/Wordloom/" + std::to_string(++enginesmade_);
  IBusEngine* engine = newibusengine(name, path.c_str(), ibus_bus_get_connection(bus_), this);
  fields_.field(engine);
  return engine;
}

void IbusSession::post(std::function<void()> job) {
  worker_.post(std::move(job));
}

void IbusSession::grab(KeySink sink) {
  worker_.call([this, &sink] { sink_ = std::move(sink); });
}

void IbusSession::ungrab() {
  worker_.call([this] {
    sink_ = nullptr;
    gate_.openall();
  });
}

// The gate lets keys go in the order they came: the oldest unanswered key
// is the one it lets go. A key that goes on to the field changes it: a
// commit waits for the field to tell of it (a key kept back has not reached
// the field yet, and the wait does not start with its arrival).
void IbusSession::answernext() {
  if (unanswered_.empty()) return;
  const Unanswered next = unanswered_.front();
  unanswered_.pop_front();
  answerkey(next.answer, false);
  timelinemark("key answered");
  if (next.changesfield) noteactivity(Clock::now());
}

void IbusSession::key(IBusEngine* engine, std::uint32_t keyval, std::uint32_t keycode,
                      std::uint32_t state, GDBusMethodInvocation* answer) {
  const Clock::time_point now = Clock::now();
  lasttime_ = std::max(monotonicmilliseconds(), lasttime_ + 1);
  const CapturedKey captured = ibuscapturedkey(keyval, keycode, state, lasttime_);
  const IbusField* field = fields_.focused();
  const bool tell = sink_ && engine == fields_.focusedengine() && field != nullptr &&
                    !privatefield(*field) && !overview_.shown();
  if (captured.down && tell) timelinemark("key pressed");
  GrabEvent event;
  event.time = captured.record.time;
  event.key = keycode;
  event.state = captured.down ? 1 : 0;
  unanswered_.push_back({answer, !ismodifier(captured.record.vkCode)});
  const bool enginewaits = tell && captured.down && isactionkey(actionvks_, captured.record.vkCode);
  gate_.arrive(event, enginewaits, now);
  if (tell) sink_(captured);
}

void IbusSession::noteactivity(Clock::time_point now) {
  lastkey_ = now;
  keyssent_ = true;
}

// With IBus's one engine for all fields, the engine moves from field to
// field; between two, the daemon focuses a context of its own ("fake"),
// which takes no text.
void IbusSession::focusin(IBusEngine* engine, const char* context, const char* client) {
  if (std::string_view(client) == "fake") {
    fields_.unfocus(engine);
    return;
  }
  IbusField& field = fields_.field(engine);
  field.context = context;
  field.client = client;
  field.surrounding = false;  // until this field tells its text
  fields_.focus(engine);
  focusmoves_ = false;
  lasttold_ = Clock::now();
  if (fieldwatch_) fieldwatch_();
  runsteps(lasttold_);
}

void IbusSession::focusout(IBusEngine* engine) {
  fields_.unfocus(engine);
}

void IbusSession::caret(IBusEngine* engine, int x, int y, int width, int height) {
  IbusField& field = fields_.field(engine);
  const bool moved = field.caret.x != x || field.caret.y != y;
  field.caret = {x, y, width, height};
  if (engine != fields_.focusedengine()) return;
  fields_.publish();
  const Clock::time_point now = Clock::now();
  lasttold_ = now;
  // A caret that moves long after the last key was moved by the mouse.
  if (moved && fieldwatch_ && now - lastkey_ > kKeyEcho) fieldwatch_();
  runsteps(now);
}

void IbusSession::capabilities(IBusEngine* engine, std::uint32_t caps) {
  fields_.field(engine).caps = caps;
}

void IbusSession::surroundingtext(IBusEngine* engine, const char* /*text*/,
                                  std::uint32_t /*cursor*/) {
  fields_.field(engine).surrounding = true;
  if (engine != fields_.focusedengine()) return;
  lasttold_ = Clock::now();
  runsteps(lasttold_);
}

void IbusSession::contenttype(IBusEngine* engine, std::uint32_t purpose, std::uint32_t /*hints*/) {
  fields_.field(engine).purpose = purpose;
}

void IbusSession::gone(IBusEngine* engine) {
  fields_.forget(engine);
}

void IbusSession::watchfield(std::function<void()> changed) {
  worker_.call([this, &changed] { fieldwatch_ = std::move(changed); });
}

// The engine's side.

void IbusSession::setactionkeys(std::vector<std::uint8_t> vks) {
  post([this, vks = std::move(vks)] {
    actionvks_ = vks;
    if (actionvks_.empty()) gate_.openall();
  });
  worker_.flush();
}

void IbusSession::actionkeyhandled(std::uint32_t keycode, std::uint32_t time) {
  if (keycode < kXkbOffset) return;
  // In order with the expansions asked for before: the keys typed behind an
  // action key that started an expansion wait for that expansion's end,
  // even where an earlier expansion ends first.
  post([this, keycode, time] {
    addstep([this, keycode, time](Clock::time_point now) {
      gate_.actionkeyhandled(keycode - kXkbOffset, time, now);
      return true;
    });
  });
}

void IbusSession::holdtyping() {
  post([this] {
    // Too late to hold, the expansion types nothing: the user's keys behind
    // its action key have reached the field, and the erase would take them.
    addstep([this](Clock::time_point now) {
      gate_.hold(now);
      return true;
    });
  });
}

void IbusSession::releasetyping() {
  post([this] {
    addstep([this](Clock::time_point now) {
      gate_.release(now);
      return true;
    });
  });
}

void IbusSession::sendkey(std::uint8_t vk, bool down) {
  if (ismodifier(vk)) return;  // the field sees the user's own modifiers
  post([this, vk, down] {
    addstep([this, vk, down](Clock::time_point) {
      if (gate_.late()) return true;
      if (vk == vk::kBackspace) {
        if (down) erase(1);
        return true;
      }
      const IbusKey key = ibuskeyofvirtualkey(vk);
      if (key.keyval != 0) forwardkey(key.keyval, key.keycode, down);
      focusmoves_ = focusmoves_ || (vk == vk::kTab && down);
      return true;
    });
  });
}

void IbusSession::typecharacter(char32_t character) {
  std::string text;
  gchar utf8[8] = {};
  const gint length = g_unichar_to_utf8(static_cast<gunichar>(character), utf8);
  text.assign(utf8, static_cast<std::size_t>(length));
  committext(0, text);
}

bool IbusSession::fieldfocused() const {
  return fields_.anyfocused();
}

void IbusSession::awaitfield() {
  post([this] { addstep([this](Clock::time_point now) { return settled(now); }); });
  flush();
}

void IbusSession::erasecharacters(std::size_t count) {
  if (count == 0) return;
  post([this, count] {
    addstep([this](Clock::time_point now) { return settled(now); });
    addstep([this, count](Clock::time_point) {
      if (!gate_.late()) erase(count);
      return true;
    });
    addstep([this](Clock::time_point now) { return settled(now); });
  });
}

void IbusSession::committext(std::size_t count, std::string_view text) {
  erasecharacters(count);
  post([this, text = std::string(text)] {
    addstep([this](Clock::time_point now) { return settled(now); });
    addstep([this, text](Clock::time_point) {
      if (IBusEngine* engine = fields_.focusedengine(); engine != nullptr && !gate_.late()) {
        ibus_engine_commit_text(engine, ibus_text_new_from_string(text.c_str()));
        timelinemark("text committed");
      }
      return true;
    });
  });
}

// Where the client has told its surrounding text, the characters go from
// there, in order with the commit; else as Backspaces, which the client
// handles later than a commit: the commit then waits for them (settled).
void IbusSession::erase(std::size_t count) {
  IBusEngine* engine = fields_.focusedengine();
  const IbusField* field = fields_.focused();
  if (engine == nullptr || field == nullptr || count == 0) return;
  if (field->surrounding && (field->caps & IBUS_CAP_SURROUNDING_TEXT) != 0) {
    ibus_engine_delete_surrounding_text(engine, -static_cast<gint>(count),
                                        static_cast<guint>(count));
    return;
  }
  const IbusKey backspace = ibuskeyofvirtualkey(vk::kBackspace);
  for (std::size_t i = 0; i < count; ++i) {
    forwardkey(backspace.keyval, backspace.keycode, true);
    forwardkey(backspace.keyval, backspace.keycode, false);
  }
}

void IbusSession::forwardkey(std::uint32_t keyval, std::uint32_t keycode, bool down) {
  IBusEngine* engine = fields_.focusedengine();
  if (engine == nullptr) return;
  ibus_engine_forward_key_event(engine, keyval, keycode, down ? 0 : IBUS_RELEASE_MASK);
  if (down) noteactivity(Clock::now());
}

bool IbusSession::settled(Clock::time_point now) const {
  if (focusmoves_ && now - lastkey_ < kSettleLimit) return false;
  if (!keyssent_) return true;
  const bool told = lasttold_ > lastkey_;
  if (told) return now - lasttold_ >= kQuiet || now - lastkey_ >= kSettleLimit;
  return now - lastkey_ >= kUntold;
}

void IbusSession::addstep(Step step) {
  steps_.push_back(std::move(step));
  {
    std::scoped_lock lock(stepsmutex_);
    stepsidle_ = false;
  }
  runsteps(Clock::now());
}

void IbusSession::runsteps(Clock::time_point now) {
  while (!steps_.empty() && steps_.front()(now)) steps_.pop_front();
  keyssent_ = keyssent_ && !settled(now);
  std::scoped_lock lock(stepsmutex_);
  stepsidle_ = steps_.empty();
  if (stepsidle_) stepsdone_.notify_all();
}

Clock::time_point IbusSession::deadline() const {
  Clock::time_point until = gate_.deadline();
  if (!steps_.empty() && (keyssent_ || focusmoves_)) {
    const bool told = lasttold_ > lastkey_;
    const Clock::time_point settle =
        focusmoves_
            ? lastkey_ + kSettleLimit
            : (told ? std::min(lasttold_ + kQuiet, lastkey_ + kSettleLimit) : lastkey_ + kUntold);
    until = std::min(until, settle);
  }
  return until;
}

// The steps that wait for the field end within kSettleLimit each; a
// session whose thread has gone lets go at once.
void IbusSession::flush() {
  if (!worker_.flush()) return;
  std::unique_lock lock(stepsmutex_);
  stepsdone_.wait_for(lock, std::chrono::seconds(5), [this] { return stepsidle_; });
}

}  // namespace wl
