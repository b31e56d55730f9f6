#pragma once
// What a mouse-hook message does to the typing engine: the window the user
// works in becomes `targetwindow`, and a button press ends the word.

#include <cstdint>
#include <functional>

#include "engine/engine.h"
#include "platform/process.h"
#include "platform/windows.h"

namespace wl {

struct MouseHookContext {
  WindowSystem& windows;
  ProcessInfo& processes;
  // The desktop and the panels never become the target either.
  std::function<bool(WindowHandle)> isdesktoporpanel;
};

// Steps 1 and 2 of the handler of message 0x1400; `mousemessage` is its
// first parameter.
void LlegaDelHook(std::int64_t mousemessage, Engine& engine, MouseHookContext& context);

// A press of the left, right or middle button, or a left double click, on a
// window's frame or in its client area.
bool isbuttonpress(std::int64_t mousemessage);

}  // namespace wl
