#include "platform/wayland/toplevel_list.h"

#include <algorithm>

namespace wl {

namespace {

// The entry of `handle` in `entries`, or null.
template <typename Entries>
auto* findentry(Entries& entries, WindowHandle handle) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [handle](const auto& entry) { return entry.handle == handle; });
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void ToplevelList::update(WindowHandle handle, const Toplevel& state) {
  const std::lock_guard lock(mutex_);
  Entry* entry = findentry(entries_, handle);
  if (entry == nullptr) entry = &entries_.emplace_back(Entry{handle, {}, 0});
  if (state.activated && !entry->state.activated) entry->activation = ++activations_;
  entry->state = state;
}

void ToplevelList::remove(WindowHandle handle) {
  const std::lock_guard lock(mutex_);
  std::erase_if(entries_, [handle](const Entry& entry) { return entry.handle == handle; });
}

void ToplevelList::clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

WindowHandle ToplevelList::foreground() const {
  const std::lock_guard lock(mutex_);
  const Entry* latest = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.state.activated && (latest == nullptr || entry.activation > latest->activation)) {
      latest = &entry;
    }
  }
  return latest == nullptr ? kNoWindow : latest->handle;
}

std::optional<Toplevel> ToplevelList::find(WindowHandle handle) const {
  const std::lock_guard lock(mutex_);
  const Entry* entry = findentry(entries_, handle);
  if (entry == nullptr) return std::nullopt;
  return entry->state;
}

std::vector<WindowHandle> ToplevelList::taskbar() const {
  const std::lock_guard lock(mutex_);
  std::vector<WindowHandle> handles;
  for (const Entry& entry : entries_) {
    if (!entry.state.child) handles.push_back(entry.handle);
  }
  return handles;
}

}  // namespace wl
