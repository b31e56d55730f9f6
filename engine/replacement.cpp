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

}  // namespace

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

void Engine::pastetext(std::string_view t) {
  desktop_.clipboard.settext(t);
  desktop_.clock.sleep(kPauseBeforePasteMs);
  desktop_.keyboard.releaseheldmodifiers();
  lastpaste_ = {desktop_.fetches.mark(), desktop_.windows.foregroundwindow()};
  desktop_.keyboard.sendkey(vk::kCtrl, true);
  pressandrelease(vk::kLetterV);
  desktop_.keyboard.sendkey(vk::kCtrl, false);
}

void Engine::awaitpaste() {
  desktop_.fetches.waitforfetch(lastpaste_.fetches, lastpaste_.target, kPasteFetchLimitMs);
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
    timer4_->start();
  } else {
    timer4_->stop();
  }
  forcerestore_ = false;
}

void Engine::Timer4Timer() {
  desktop_.clipboard.settext(savedclip_);
}

}  // namespace wl
