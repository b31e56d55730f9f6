/*
 * Keeps a record for each engine's text field and publishes the focused one for other threads. The
 * records and focused_ are used without a lock on the session's thread; publish() copies the
 * handle, program and caret under mutex_, and the readers see just those copies.
 * ClientNamedWindows falls back on them where the desktop's own windows give no answer.
 */
#include "platform/ibus/ibus_fields.h"

#include <ibus.h>

namespace wl {

std::string clientprogram(const std::string& client) {
  // The first colon splits the name: "a:b:c" gives "b:c".
  const std::size_t colon = client.find(':');
  return colon == std::string::npos ? client : client.substr(colon + 1);
}

bool privatefield(const IbusField& field) {
  return field.purpose == IBUS_INPUT_PURPOSE_PASSWORD || field.purpose == IBUS_INPUT_PURPOSE_PIN;
}

IbusField* IbusFields::focused() {
  const auto found = fields_.find(focused_);
  return found == fields_.end() ? nullptr : &found->second;
}

void IbusFields::focus(IBusEngine* engine) {
  focused_ = engine;
  publish();
}

void IbusFields::unfocus(IBusEngine* engine) {
  // A focus-out that comes after another engine took the focus must not clear the newer one.
  if (focused_ != engine) return;
  focused_ = nullptr;
  publish();
}

void IbusFields::forget(IBusEngine* engine) {
  unfocus(engine);
  fields_.erase(engine);
}

void IbusFields::publish() {
  const IbusField* field = focused();
  std::scoped_lock lock(mutex_);
  if (field == nullptr) {
    focusedhandle_ = kNoWindow;
    caret_.reset();
    return;
  }
  // The lock is held to the end of the function, so a woken waiter reads the handle after it is
  // set below.
  focuschanged_.notify_all();
  // Entries are not removed, so size() + 1 is a fresh number: the first context gets 1, the second
  // 2, and a returning one keeps its own.
  auto [place, added] =
      handles_.try_emplace(field->context, static_cast<WindowHandle>(handles_.size() + 1));
  focusedhandle_ = place->second;
  programs_[focusedhandle_] = clientprogram(field->client);
  caret_ = field->caret;
}

bool IbusFields::waitforfocus(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return focuschanged_.wait_for(lock, limit, [this] { return focusedhandle_ != kNoWindow; });
}

bool IbusFields::anyfocused() const {
  std::scoped_lock lock(mutex_);
  return focusedhandle_ != kNoWindow;
}

std::optional<IbusField::Rect> IbusFields::focusedcaret() const {
  std::scoped_lock lock(mutex_);
  return caret_;
}

WindowHandle IbusFields::foregroundwindow() {
  std::scoped_lock lock(mutex_);
  return focusedhandle_;
}

std::vector<std::string> IbusFields::windowclass(WindowHandle window) {
  // Called without the lock, since windowappid() takes the mutex itself.
  std::string program = windowappid(window);
  if (program.empty()) return {};
  return {program, program};
}

std::string IbusFields::windowappid(WindowHandle window) {
  std::scoped_lock lock(mutex_);
  const auto found = programs_.find(window);
  return found == programs_.end() ? std::string() : found->second;
}

WindowHandle ClientNamedWindows::foregroundwindow() {
  const WindowHandle active = windows_.foregroundwindow();
  return active != kNoWindow ? active : fields_.foregroundwindow();
}

std::string ClientNamedWindows::windowappid(WindowHandle window) {
  std::string appid = windows_.windowappid(window);
  if (!appid.empty() || window == kNoWindow || window != foregroundwindow()) return appid;
  // `window` may be the desktop's handle, which means nothing to fields_, so the program is looked
  // up by the field's own handle.
  return fields_.windowappid(fields_.foregroundwindow());
}

}  // namespace wl
