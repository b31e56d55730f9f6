#pragma once
// What stands in for the mouse on Wayland, where no program sees the
// pointer: the input-method session tells when the text field changes under
// the user's word (another field takes the focus, or the caret or the text
// moves without a key or text of the program's to explain it, as a click
// does). Each such change reaches the program as a button press of the mouse
// messages, which ends the word being typed.

#include "base/wake_up.h"
#include "platform/mouse_capture.h"
#include "platform/wayland/input_method_session.h"

namespace wl {

class TextFieldWatch : public MouseCapture {
 public:
  explicit TextFieldWatch(InputMethodSession& session);
  ~TextFieldWatch() override;

  // Never fails: a session that is not the input method tells nothing.
  void setmousehook(MessageHandle target,
                    const std::function<void(const std::string&)>& report) override;
  void hookoff() override;

 private:
  InputMethodSession& session_;
  // Never drained: a post to a full message queue gives up at once.
  WakeUp nowait_;
};

}  // namespace wl
