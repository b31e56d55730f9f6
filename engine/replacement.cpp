// Replacing typed text in another program: erase with Backspaces, paste
// through the clipboard with Ctrl+V, and put the user's clipboard text back.

#include "engine/engine.h"
#include "library/utf.h"
#include "platform/virtual_keys.h"

namespace wl {
namespace {

constexpr int kPauseBeforeErasingMs = 50;
constexpr int kPauseBeforePasteMs = 100;
constexpr int kPasteFetchLimitMs = 1000;
constexpr std::int64_t kRestoreWaitLimitMs = 5000;

}  // namespace

bool Engine::quick() const {
  return options_.boolean(Option::QuickExpansion);
}

void Engine::fixedpause(int milliseconds) {
  if (!quick()) desktop_.clock.sleep(milliseconds);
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
  // Quick: sendbackspace lets go of the held modifiers first.
  fixedpause(kPauseBeforeErasingMs);
  // An action key with a one-character name typed that character too.
  const std::size_t extra = utf8length(lastkey_) < 2 ? 1 : 0;
  sendbackspace(utf8length(w) + extra);
}

void Engine::sendbackspace(std::size_t n) {
  if (n == 0) return;
  desktop_.keyboard.releaseheldmodifiers();
  for (std::size_t i = 0; i < n; ++i) pressandrelease(vk::kBackspace);
}

void Engine::pastetext(std::string_view t) {
  desktop_.clipboard.settext(t);  // returns once the clipboard is this program's
  fixedpause(kPauseBeforePasteMs);
  desktop_.keyboard.releaseheldmodifiers();
  lastpaste_ = {desktop_.fetches.mark(), desktop_.windows.foregroundwindow(),
                desktop_.clock.tickcount()};
  desktop_.keyboard.sendkey(vk::kCtrl, true);
  pressandrelease(vk::kLetterV);
  desktop_.keyboard.sendkey(vk::kCtrl, false);
}

void Engine::awaitpaste(int atleastms) {
  desktop_.fetches.waitforfetch(lastpaste_.fetches, lastpaste_.target, kPasteFetchLimitMs);
  if (quick()) return;
  const std::int64_t elapsed = desktop_.clock.tickcount() - lastpaste_.time;
  if (elapsed < atleastms) desktop_.clock.sleep(static_cast<int>(atleastms - elapsed));
}

void Engine::saveclipboard() {
  // Without text on the clipboard the text saved before stays.
  if (std::optional<std::string> text = desktop_.clipboard.text()) savedclip_ = std::move(*text);
}

void Engine::restoreclipboard() {
  timer1_->start();
}

void Engine::Timer1Timer() {
  wordbuffer_.clear();  // keys typed while the paste went through
  if (options_.boolean(Option::RestoreClipboard) || forcerestore_) {
    if (quick()) {
      restoreoncefetched();
    } else {
      timer4_->start();
    }
  } else {
    timer4_->stop();
    fetchpoll_->stop();
  }
  forcerestore_ = false;
}

void Engine::Timer4Timer() {
  restoreoncefetched();
}

// A target that fetches late must not get the old text.
void Engine::restoreoncefetched() {
  const bool fetched = desktop_.fetches.fetchedsince(lastpaste_.fetches, lastpaste_.target);
  if (!fetched && desktop_.clock.tickcount() - lastpaste_.time < kRestoreWaitLimitMs) {
    fetchpoll_->start();
    return;
  }
  desktop_.clipboard.settext(savedclip_);
}

}  // namespace wl
