// Replacing typed text in another program: erase with Backspaces, paste
// through the clipboard with Ctrl+V (Shift+Insert in a terminal), and put
// the user's clipboard back as it was, in every format it had.

#include "engine/engine.h"
#include "library/utf.h"
#include "platform/virtual_keys.h"

namespace wl {
namespace {

constexpr int kPauseBeforeErasingMs = 50;
constexpr int kPauseBeforePasteMs = 100;

// A terminal turns each line break it is given into Enter: a Windows line
// break would be two.
std::string unixlinebreaks(std::string_view text) {
  std::string unix;
  unix.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unix.push_back(text[i]);
  }
  return unix;
}

}  // namespace

bool Engine::pastesinterminal() {
  return terminals_.isterminal(desktop_.windows.windowclass(desktop_.windows.foregroundwindow()));
}

void Engine::pressandrelease(std::uint8_t vkcode) {
  desktop_.keyboard.sendkey(vkcode, true);
  desktop_.keyboard.sendkey(vkcode, false);
}

void Engine::deletelastword(std::string_view w) {
  if (skiperase_) {
    skiperase_ = false;
    return;
  }
  desktop_.clock.sleep(kPauseBeforeErasingMs);
  // An action key with a one-character name typed that character too.
  const std::size_t extra = utf8length(lastkey_) < 2 ? 1 : 0;
  sendbackspace(utf8length(w) + extra);
}

void Engine::sendbackspace(std::size_t n) {
  if (n == 0) return;
  desktop_.keyboard.releaseheldmodifiers();
  for (std::size_t i = 0; i < n; ++i) pressandrelease(vk::kBackspace);
}

// A terminal reads Ctrl+V as a control character for the program inside it;
// it pastes on Shift+Insert, some the PRIMARY selection, some the clipboard:
// both offer the text.
void Engine::pastetext(std::string_view t, bool secret) {
  const bool terminal = pastesinterminal();
  if (terminal) {
    desktop_.clipboard.settext(unixlinebreaks(t),
                               {.paste = true, .secret = secret, .primary = true});
  } else {
    desktop_.clipboard.settext(t, {.paste = true, .secret = secret});
  }
  desktop_.clock.sleep(kPauseBeforePasteMs);
  desktop_.keyboard.releaseheldmodifiers();
  const std::uint8_t modifier = terminal ? vk::kShift : vk::kCtrl;
  desktop_.keyboard.sendkey(modifier, true);
  pressandrelease(terminal ? vk::kInsert : vk::kLetterV);
  desktop_.keyboard.sendkey(modifier, false);
}

void Engine::saveclipboard() {
  // A paste into a terminal takes the PRIMARY selection too.
  SavedSelections now = desktop_.clipboard.save(pastesinterminal());
  // Still the paste text of an expansion whose restore has not run: the
  // user's clipboard is the one saved before it.
  if (restorepending_ && now.clipboard.ours) {
    if (!savedclip_.primary) savedclip_.primary = std::move(now.primary);  // now into a terminal
    return;
  }
  savedclip_ = std::move(now);
}

void Engine::restoreclipboard() {
  restorepending_ = true;
  timer1_->start();
}

void Engine::Timer1Timer() {
  wordbuffer_.clear();  // keys typed while the paste went through
  if (options_.boolean(Option::RestoreClipboard) || forcerestore_) {
    timer4_->start();
  } else {
    timer4_->stop();
    restorepending_ = false;
  }
  forcerestore_ = false;
}

// An empty clipboard comes back empty; what the user copied since the paste
// stays (Clipboard::restore).
void Engine::Timer4Timer() {
  restorepending_ = false;
  desktop_.clipboard.restore(savedclip_);
}

}  // namespace wl
