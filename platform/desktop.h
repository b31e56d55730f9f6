#pragma once
// The desktop services the engine works with, handed over as one bundle. The
// program owns the implementations (platform/x11); tests use platform/fake.

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/own_windows.h"
#include "platform/paste_fetches.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/timers.h"
#include "platform/windows.h"

namespace wl {

struct Desktop {
  KeyboardOutput& keyboard;
  Clipboard& clipboard;
  WindowSystem& windows;
  ProcessInfo& processes;
  Shell& shell;
  Clock& clock;
  Timers& timers;
  OwnWindows& ownwindows;
  PasteFetches& fetches;
};

}  // namespace wl
