#pragma once
// Synthetic keys through XTest. They come from the XTEST device, so the
// keyboard hook does not report them back.

#include "platform/input.h"
#include "platform/x11/x_connection.h"

namespace wl {

class X11Keyboard : public KeyboardOutput {
 public:
  explicit X11Keyboard(XConnection& connection) : x_(connection) {}

  void sendkey(std::uint8_t vk, bool down) override;
  void typecharacter(char32_t character) override;
  void releaseheldmodifiers() override;

 private:
  void fake(unsigned keycode, bool down);
  void waitforrelease(unsigned keycode);
  XConnection& x_;
};

// The X key symbol of a virtual key (0 for none).
unsigned long virtualkeysym(std::uint8_t vk);

}  // namespace wl
