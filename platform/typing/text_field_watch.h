#pragma once
// What stands in for the mouse where no program sees the pointer (Wayland,
// IBus): the input method tells when the text field changes under the
// user's word (another field takes the focus, or the caret or the text moves
// without a key or text of the program's to explain it, as a click does).
// Each such change reaches the program as a button press of the mouse
// messages, which ends the word being typed.

#include <functional>

#include "base/wake_up.h"
#include "platform/mouse_capture.h"

namespace wl {

// An input method that tells of such changes.
class FieldChanges {
 public:
  virtual ~FieldChanges() = default;
  // From now on `changed` is called, on the input method's thread, at each
  // change; null for never.
  virtual void watchfield(std::function<void()> changed) = 0;
};

class TextFieldWatch : public MouseCapture {
 public:
  explicit TextFieldWatch(FieldChanges& session);
  ~TextFieldWatch() override;

  // Never fails: a session that is not the input method tells nothing.
  void setmousehook(MessageHandle target,
                    const std::function<void(const std::string&)>& report) override;
  void hookoff() override;

 private:
  FieldChanges& session_;
  // Never drained: a post to a full message queue gives up at once.
  WakeUp nowait_;
};

}  // namespace wl
