#include "engine/llega_del_hook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/mouse_messages.h"

namespace wl {
namespace {

bool containsexplorer(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return path.find("explorer.exe") != std::string::npos;
}

// The same presses on a window's frame (its non-client area).
constexpr std::int64_t kFrameLeftButtonDown = 0x00A1;
constexpr std::int64_t kFrameLeftButtonDoubleClick = 0x00A3;
constexpr std::int64_t kFrameRightButtonDown = 0x00A4;
constexpr std::int64_t kFrameMiddleButtonDown = 0x00A7;

}  // namespace

bool isbuttonpress(std::int64_t mousemessage) {
  constexpr std::array<std::int64_t, 8> kPresses = {
      kFrameLeftButtonDown,  kFrameLeftButtonDoubleClick,
      kFrameRightButtonDown, kFrameMiddleButtonDown,
      kLeftButtonDown,       kLeftButtonDoubleClick,
      kRightButtonDown,      kMiddleButtonDown};
  return std::find(kPresses.begin(), kPresses.end(), mousemessage) != kPresses.end();
}

void LlegaDelHook(std::int64_t mousemessage, Engine& engine, MouseHookContext& context) {
  const WindowHandle foreground = context.windows.foregroundwindow();
  if (foreground != kNoWindow && !context.isdesktoporpanel(foreground)) {
    const auto process = context.windows.windowprocess(foreground);
    const std::string path = process ? context.processes.executablepath(*process) : std::string();
    if (path != context.processes.ownexecutablepath() && !containsexplorer(path)) {
      engine.settargetwindow(foreground);
    }
  }
  if (isbuttonpress(mousemessage)) engine.emptywordbuffer();
}

}  // namespace wl
