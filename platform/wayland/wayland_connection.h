#pragma once
// A connection to the Wayland compositor of $WAYLAND_DISPLAY and the globals
// it offers. Used from one thread at a time.

#include <cstdint>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_interface;

namespace wl {

class WaylandConnection {
 public:
  WaylandConnection();  // connects and learns the globals; connected() tells
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  bool connected() const { return display_ != nullptr; }
  wl_display* display() const { return display_; }
  int fd() const;

  bool offers(const std::string& interface) const;
  // Binds the global `interface` at `version`, or at the compositor's own
  // when that is lower; null when it is not offered.
  template <typename Proxy>
  Proxy* bind(const wl_interface& interface, std::uint32_t version) {
    return static_cast<Proxy*>(bindglobal(interface, version));
  }

  // Waits until the compositor has handled every request so far and sent
  // what they caused; false when the connection has broken.
  bool roundtrip();

 private:
  struct Global {
    std::uint32_t name;
    std::string interface;
    std::uint32_t version;
  };
  static void announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void withdraw(void* data, wl_registry* registry, std::uint32_t name);
  void* bindglobal(const wl_interface& interface, std::uint32_t version);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  std::vector<Global> globals_;
};

}  // namespace wl
