/*
 * Registers a GObject subclass of IBusEngine and turns the daemon's calls on it into calls of an
 * IbusEngineEvents. Keys are caught one level lower than the rest, at the D-Bus method call, so
 * that their invocation can be kept and answered later through answerkey(). The other calls arrive
 * through the class's virtual functions, which classinit() fills in. The events pointer is set
 * just after construction and cleared on destruction, and the handlers that report to it check it
 * for null first.
 */
#include "platform/ibus/ibus_engine_object.h"

#include <ibus.h>

#include <cstring>

namespace wl {
namespace {

// GObject's instance layout: the parent has to come first, so that one pointer serves as
// EngineObject, IBusEngine, IBusService and IBusObject in the casts below. GObject zero-fills the
// instance, so events is null until newibusengine() sets it.
struct EngineObject {
  IBusEngine parent;
  IbusEngineEvents* events;
};

struct EngineClass {
  IBusEngineClass parent;
};

using MethodCall = void (*)(IBusService*, GDBusConnection*, const gchar*, const gchar*,
                            const gchar*, const gchar*, GVariant*, GDBusMethodInvocation*);
// The parent's functions, saved by classinit() before it replaces them; methodcall() and destroy()
// pass on to them.
MethodCall inheritedmethodcall = nullptr;
void (*inheriteddestroy)(IBusObject*) = nullptr;

IbusEngineEvents* eventsof(void* engine) {
  return reinterpret_cast<EngineObject*>(engine)->events;
}

// Keys are taken here rather than through the "process-key-event" signal,
// whose answer has to be given before the handler returns.
void methodcall(IBusService* service, GDBusConnection* connection, const gchar* sender,
                const gchar* path, const gchar* interface, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation) {
  IbusEngineEvents* events = eventsof(service);
  if (events != nullptr && std::strcmp(interface, IBUS_INTERFACE_ENGINE) == 0 &&
      std::strcmp(method, "ProcessKeyEvent") == 0) {
    guint keyval = 0;
    guint keycode = 0;
    guint state = 0;
    g_variant_get(parameters, "(uuu)", &keyval, &keycode, &state);
    events->key(reinterpret_cast<IBusEngine*>(service), keyval, keycode, state, invocation);
    // The invocation now belongs to the receiver of the key. Going on to the inherited handler as
    // well would answer the same call twice.
    return;
  }
  inheritedmethodcall(service, connection, sender, path, interface, method, parameters, invocation);
}

// The client sends its surrounding text from now on (a client asks for it
// only once the engine has).
void wantsurroundingtext(IBusEngine* engine) {
  ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
}

void focusinid(IBusEngine* engine, const gchar* context, const gchar* client) {
  wantsurroundingtext(engine);
  if (IbusEngineEvents* events = eventsof(engine)) {
    events->focusin(engine, context != nullptr ? context : "", client != nullptr ? client : "");
  }
}
void focusin(IBusEngine* engine) {
  // This form of the call carries no names, so the field is reported with an empty context and
  // client.
  focusinid(engine, "", "");
}
void focusoutid(IBusEngine* engine, const gchar* /*context*/) {
  if (IbusEngineEvents* events = eventsof(engine)) events->focusout(engine);
}
void focusout(IBusEngine* engine) {
  focusoutid(engine, nullptr);
}
void cursorlocation(IBusEngine* engine, gint x, gint y, gint width, gint height) {
  if (IbusEngineEvents* events = eventsof(engine)) events->caret(engine, x, y, width, height);
}
void setcapabilities(IBusEngine* engine, guint caps) {
  if (IbusEngineEvents* events = eventsof(engine)) events->capabilities(engine, caps);
}
void surroundingtext(IBusEngine* engine, IBusText* text, guint cursor, guint /*anchor*/) {
  IbusEngineEvents* events = eventsof(engine);
  if (events == nullptr) return;
  const gchar* content = text != nullptr ? ibus_text_get_text(text) : "";
  events->surroundingtext(engine, content != nullptr ? content : "", cursor);
}
void contenttype(IBusEngine* engine, guint purpose, guint hints) {
  if (IbusEngineEvents* events = eventsof(engine)) events->contenttype(engine, purpose, hints);
}
void enable(IBusEngine* engine) {
  wantsurroundingtext(engine);
}
void destroy(IBusObject* object) {
  if (IbusEngineEvents* events = eventsof(object)) {
    // Cleared before gone() is told, so that a further call on this object reports nothing and
    // gone() comes once.
    reinterpret_cast<EngineObject*>(object)->events = nullptr;
    events->gone(reinterpret_cast<IBusEngine*>(object));
  }
  inheriteddestroy(object);
}

void classinit(gpointer klass, gpointer /*data*/) {
  // GObject runs this once, before the first engine is made. The class starts as a copy of its
  // parent's, so the slots read here still hold the inherited functions.
  auto* service = reinterpret_cast<IBusServiceClass*>(klass);
  inheritedmethodcall = service->service_method_call;
  service->service_method_call = methodcall;
  auto* object = reinterpret_cast<IBusObjectClass*>(klass);
  inheriteddestroy = object->destroy;
  object->destroy = destroy;
  auto* engine = reinterpret_cast<IBusEngineClass*>(klass);
  engine->focus_in_id = focusinid;
  engine->focus_out_id = focusoutid;
  engine->focus_in = focusin;
  engine->focus_out = focusout;
  engine->set_cursor_location = cursorlocation;
  engine->set_capabilities = setcapabilities;
  engine->set_surrounding_text = surroundingtext;
  engine->set_content_type = contenttype;
  engine->enable = enable;
}

GType enginetype() {
  // A type name can be registered just once in a process; the static local does it on the first
  // call and keeps the result.
  static const GType type =
      g_type_register_static_simple(IBUS_TYPE_ENGINE, "WordloomEngine", sizeof(EngineClass),
                                    classinit, sizeof(EngineObject), nullptr, GTypeFlags(0));
  return type;
}

}  // namespace

IBusEngine* newibusengine(const char* name, const char* path, GDBusConnection* connection,
                          IbusEngineEvents* events) {
  // "has-focus-id" asks the daemon for the focus calls that carry the context and client names,
  // which end in focusinid() rather than focusin().
  auto* engine = static_cast<EngineObject*>(
      g_object_new(enginetype(), "engine-name", name, "object-path", path, "connection", connection,
                   "has-focus-id", TRUE, nullptr));
  engine->events = events;
  return &engine->parent;
}

void answerkey(GDBusMethodInvocation* answer, bool handled) {
  // GDBus takes over the invocation here, so `answer` must not be used afterwards. FALSE lets the
  // key go on to the program.
  g_dbus_method_invocation_return_value(answer, g_variant_new("(b)", handled ? TRUE : FALSE));
}

}  // namespace wl
