#pragma once
// The program's IBus engine as a GObject: a subclass of IBusEngine whose
// calls from the IBus daemon go to an IbusEngineEvents of the program's.
// A key's answer ("handled" or not) may be given later than the call: the
// call's invocation goes with the key, and the program returns it once the
// key may go on (ibus_key_answer).

#include <cstdint>

typedef struct _IBusEngine IBusEngine;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;

namespace wl {

// What the daemon tells one engine; every call comes on the thread that
// made the engine.
class IbusEngineEvents {
 public:
  virtual ~IbusEngineEvents() = default;
  // A key: its symbol, its key code (evdev), its state (IBus's modifier
  // bits and IBUS_RELEASE_MASK). `answer` must be answered exactly once
  // (answerkey).
  virtual void key(IBusEngine* engine, std::uint32_t keyval, std::uint32_t keycode,
                   std::uint32_t state, GDBusMethodInvocation* answer) = 0;
  // A text field of client `client` ("gtk3-im:gedit") took the focus; its
  // input context is `context`.
  virtual void focusin(IBusEngine* engine, const char* context, const char* client) = 0;
  virtual void focusout(IBusEngine* engine) = 0;
  // The caret's rectangle, in screen coordinates where the client knows them.
  virtual void caret(IBusEngine* engine, int x, int y, int width, int height) = 0;
  // What the client offers (IBUS_CAP_SURROUNDING_TEXT...).
  virtual void capabilities(IBusEngine* engine, std::uint32_t caps) = 0;
  // The text around the caret, UTF-8, and the caret's place in characters.
  virtual void surroundingtext(IBusEngine* engine, const char* text, std::uint32_t cursor) = 0;
  // The field's purpose (IBUS_INPUT_PURPOSE_PASSWORD...) and hints.
  virtual void contenttype(IBusEngine* engine, std::uint32_t purpose, std::uint32_t hints) = 0;
  // The engine is being destroyed: no call follows.
  virtual void gone(IBusEngine* engine) = 0;
};

// A new engine named `name` at `path` on `connection`, reporting to `events`.
IBusEngine* newibusengine(const char* name, const char* path, GDBusConnection* connection,
                          IbusEngineEvents* events);

// Answers a key's call: `handled` keeps it from the program.
void answerkey(GDBusMethodInvocation* answer, bool handled);

}  // namespace wl
