/*
 * Turns each field change the input method reports into a left button press on the target's
 * message queue, until hookoff replaces the callback with null.
 */
#include "platform/typing/text_field_watch.h"

#include "platform/mouse_messages.h"

namespace wl {

TextFieldWatch::TextFieldWatch(FieldChanges& session) : session_(session) {
  nowait_.signal();
}

TextFieldWatch::~TextFieldWatch() {
  // The callback holds this and uses nowait_, so it must be unset before they go.
  hookoff();
}

void TextFieldWatch::setmousehook(MessageHandle target,
                                  const std::function<void(const std::string&)>& /*report*/) {
  session_.watchfield([this, target] {
    postmessage(target, {kMouseHookMessage, kLeftButtonDown, 0}, nowait_.fd());
  });
}

void TextFieldWatch::hookoff() {
  session_.watchfield(nullptr);
}

}  // namespace wl
