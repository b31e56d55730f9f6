#include "platform/wayland/toplevel_windows.h"

#include <wayland-client.h>

#include <algorithm>
#include <span>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace wl {
namespace {

// Version 3 tells a dialog's parent.
constexpr std::uint32_t kManagerVersion = 3;

bool holdsactivated(const wl_array* states) {
  const std::span<const std::uint32_t> values(static_cast<const std::uint32_t*>(states->data),
                                              states->size / sizeof(std::uint32_t));
  return std::find(values.begin(), values.end(), ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) !=
         values.end();
}

}  // namespace

// One toplevel's proxy and the state its events have told since the last
// batch ended: the state is the list's once "done" comes.
struct ToplevelWindows::Handle {
  ToplevelWindows* owner;
  zwlr_foreign_toplevel_handle_v1* proxy;
  WindowHandle handle;
  Toplevel pending;

  static Handle& of(void* data) { return *static_cast<Handle*>(data); }
  static void title(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
    of(data).pending.title = title;
  }
  static void appid(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appid) {
    of(data).pending.appid = appid;
  }
  static void output(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void state(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    of(data).pending.activated = holdsactivated(states);
  }
  static void done(void* data, zwlr_foreign_toplevel_handle_v1*) {
    Handle& self = of(data);
    self.owner->list_.update(self.handle, self.pending);
  }
  static void closed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    Handle& self = of(data);
    self.owner->close(self);
  }
  static void parent(void* data, zwlr_foreign_toplevel_handle_v1*,
                     zwlr_foreign_toplevel_handle_v1* parent) {
    of(data).pending.child = parent != nullptr;
  }
};

ToplevelWindows::ToplevelWindows() = default;

ToplevelWindows::~ToplevelWindows() {
  worker_.stop();
  destroyproxies();
}

bool ToplevelWindows::open() {
  if (!connection_.connected()) return false;
  manager_ = connection_.bind<zwlr_foreign_toplevel_manager_v1>(
      zwlr_foreign_toplevel_manager_v1_interface, kManagerVersion);
  seat_ = connection_.bind<wl_seat>(wl_seat_interface, 1);
  if (manager_ == nullptr || seat_ == nullptr) {
    destroyproxies();
    return false;
  }
  static const zwlr_foreign_toplevel_manager_v1_listener listener = {
      .toplevel = &ToplevelWindows::announce, .finished = &ToplevelWindows::finished};
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
  // The toplevels there are come at once, each with its state.
  if (!connection_.roundtrip()) return false;
  return worker_.start({.deadline = {}, .woken = {}, .lost = [this] { list_.clear(); }});
}

void ToplevelWindows::announce(void* data, zwlr_foreign_toplevel_manager_v1* /*manager*/,
                               zwlr_foreign_toplevel_handle_v1* proxy) {
  auto& self = *static_cast<ToplevelWindows*>(data);
  static const zwlr_foreign_toplevel_handle_v1_listener listener = {.title = &Handle::title,
                                                                    .app_id = &Handle::appid,
                                                                    .output_enter = &Handle::output,
                                                                    .output_leave = &Handle::output,
                                                                    .state = &Handle::state,
                                                                    .done = &Handle::done,
                                                                    .closed = &Handle::closed,
                                                                    .parent = &Handle::parent};
  Handle& handle = *self.handles_.emplace_back(
      std::make_unique<Handle>(Handle{&self, proxy, self.nexthandle_++, Toplevel{}}));
  zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &listener, &handle);
}

void ToplevelWindows::finished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto& self = *static_cast<ToplevelWindows*>(data);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  self.manager_ = nullptr;
}

void ToplevelWindows::close(Handle& handle) {
  list_.remove(handle.handle);
  zwlr_foreign_toplevel_handle_v1_destroy(handle.proxy);
  std::erase_if(handles_, [&handle](const auto& held) { return held.get() == &handle; });
}

void ToplevelWindows::destroyproxies() {
  for (const auto& handle : handles_) zwlr_foreign_toplevel_handle_v1_destroy(handle->proxy);
  handles_.clear();
  if (manager_ != nullptr) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
  manager_ = nullptr;
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  seat_ = nullptr;
}

std::vector<std::string> ToplevelWindows::windowclass(WindowHandle window) {
  const std::string appid = windowappid(window);
  if (appid.empty()) return {};
  return {appid, appid};
}

std::string ToplevelWindows::windowappid(WindowHandle window) {
  const std::optional<Toplevel> toplevel = list_.find(window);
  return toplevel ? toplevel->appid : std::string();
}

bool ToplevelWindows::setforegroundwindow(WindowHandle window) {
  if (!list_.find(window)) return false;
  return worker_.post([this, window] {
    const auto found = std::find_if(handles_.begin(), handles_.end(),
                                    [window](const auto& held) { return held->handle == window; });
    if (found != handles_.end()) zwlr_foreign_toplevel_handle_v1_activate((*found)->proxy, seat_);
  });
}

}  // namespace wl
