#include "platform/wayland/wayland_connection.h"

#include <wayland-client.h>

#include <algorithm>

namespace wl {

WaylandConnection::WaylandConnection() {
  display_ = wl_display_connect(nullptr);
  if (!display_) return;
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener listener = {.global = &WaylandConnection::announce,
                                                .global_remove = &WaylandConnection::withdraw};
  wl_registry_add_listener(registry_, &listener, this);
  if (!roundtrip()) {
    wl_registry_destroy(registry_);
    registry_ = nullptr;
    wl_display_disconnect(display_);
    display_ = nullptr;
  }
}

WaylandConnection::~WaylandConnection() {
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_disconnect(display_);
}

int WaylandConnection::fd() const {
  return display_ ? wl_display_get_fd(display_) : -1;
}

void WaylandConnection::announce(void* data, wl_registry* /*registry*/, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  static_cast<WaylandConnection*>(data)->globals_.push_back({name, interface, version});
}

void WaylandConnection::withdraw(void* data, wl_registry* /*registry*/, std::uint32_t name) {
  auto& globals = static_cast<WaylandConnection*>(data)->globals_;
  std::erase_if(globals, [name](const Global& global) { return global.name == name; });
}

bool WaylandConnection::offers(const std::string& interface) const {
  return std::any_of(globals_.begin(), globals_.end(),
                     [&](const Global& global) { return global.interface == interface; });
}

void* WaylandConnection::bindglobal(const wl_interface& interface, std::uint32_t version) {
  for (const Global& global : globals_) {
    if (global.interface != interface.name) continue;
    return wl_registry_bind(registry_, global.name, &interface, std::min(version, global.version));
  }
  return nullptr;
}

bool WaylandConnection::roundtrip() {
  return display_ && wl_display_roundtrip(display_) >= 0;
}

}  // namespace wl
