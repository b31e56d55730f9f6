// Replacing typed text in another program: erase with Backspaces, paste
// through the clipboard with Ctrl+V (Shift+Insert in a terminal), and put
// the user's clipboard back as it was, in every format it had.

#include <algorithm>

#include "base/timeline.h"
#include "base/utf.h"
#include "base/virtual_keys.h"
#include "engine/action_content.h"
#include "engine/engine.h"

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

bool Engine::pastesinterminal() {
  return terminals_.isterminal(desktop_.windows.windowclass(desktop_.windows.foregroundwindow()));
}

// Only with "Quick expansion": without it the pauses leave the clipboard
// time enough.
void Engine::readclipboardahead() {
  if (!quick() || desktop_.keyboard.cancommittext()) return;
  const auto pastes = [](const TriggerIndex::Entry& entry) {
    const std::string& kind = entry.node->data.aditional1;
    return !entry.node->isgroup() && (kind.empty() || kind == "0");
  };
  const std::span<const TriggerIndex::Entry> entries = triggerindex_.lookup(wordbuffer_.text());
  if (std::none_of(entries.begin(), entries.end(), pastes) || !mayactinforeground()) return;
  desktop_.clipboard.prefetch(pastesinterminal());
}

void Engine::pressandrelease(std::uint8_t vkcode) {
  desktop_.keyboard.tapkey(vkcode);
}

void Engine::deletelastword(std::string_view w) {
  sendbackspace(erasecount(w));
}

// How many characters erasing the word takes: none once after an action that
// asked to keep the trigger; otherwise after the pause before erasing.
std::size_t Engine::erasecount(std::string_view w) {
  if (skiperase_) {
    skiperase_ = false;
    return 0;
  }
  // Quick: sendbackspace lets go of the held modifiers first.
  fixedpause(kPauseBeforeErasingMs);
  // An action key with a one-character name typed that character too.
  const std::size_t extra = utf8length(lastkey_) < 2 ? 1 : 0;
  return utf8length(w) + extra;
}

void Engine::sendbackspace(std::size_t n) {
  if (n == 0) return;
  desktop_.keyboard.releaseheldmodifiers();
  desktop_.keyboard.erasecharacters(n);
}

// A terminal reads Ctrl+V as a control character for the program inside it;
// it pastes on Shift+Insert, some the PRIMARY selection, some the clipboard:
// both offer the text.
void Engine::pastetext(std::string_view t, bool secret) {
  offerpaste(t, secret);
  fixedpause(kPauseBeforePasteMs);
  sendpaste();
}

// Programs here break lines with LF alone: a CR of a stored CR LF would stay
// in the text of some (Tk, Emacs) as a character of its own.
void Engine::offerpaste(std::string_view t, bool secret) {
  const bool terminal = pastesinterminal();
  // Returns once the clipboard is this program's.
  desktop_.clipboard.settext(unixlinebreaks(t),
                             {.paste = true, .secret = secret, .primary = terminal});
  timelinemark("clipboard owned");
  pasteinterminal_ = terminal;
}

void Engine::sendpaste(bool releasemodifiers) {
  if (releasemodifiers) desktop_.keyboard.releaseheldmodifiers();
  lastpaste_ = {desktop_.fetches.mark(), desktop_.windows.foregroundwindow(),
                desktop_.clock.tickcount()};
  const std::uint8_t modifier = pasteinterminal_ ? vk::kShift : vk::kCtrl;
  desktop_.keyboard.sendkey(modifier, true);
  pressandrelease(pasteinterminal_ ? vk::kInsert : vk::kLetterV);
  desktop_.keyboard.sendkey(modifier, false);
}

void Engine::awaitpaste(int atleastms) {
  desktop_.fetches.waitforfetch(lastpaste_.fetches, lastpaste_.target, kPasteFetchLimitMs);
  if (quick()) return;
  const std::int64_t elapsed = desktop_.clock.tickcount() - lastpaste_.time;
  if (elapsed < atleastms) desktop_.clock.sleep(static_cast<int>(atleastms - elapsed));
}

void Engine::saveclipboard() {
  // A paste into a terminal takes the PRIMARY selection too.
  keepsaved(desktop_.clipboard.save(pastesinterminal()));
  timelinemark("clipboard saved");
}

Clipboard::Exchange Engine::beginsaveandoffer(std::string_view t) {
  pasteinterminal_ = pastesinterminal();
  return desktop_.clipboard.beginexchange(pasteinterminal_, unixlinebreaks(t),
                                          {.paste = true, .primary = pasteinterminal_});
}

void Engine::keepsaved(SavedSelections now) {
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
    if (quick()) {
      restoreoncefetched();
    } else {
      timer4_->start();
    }
  } else {
    timer4_->stop();
    fetchpoll_->stop();
    restorepending_ = false;
  }
  forcerestore_ = false;
}

void Engine::Timer4Timer() {
  restoreoncefetched();
}

// A target that fetches late must not get the old clipboard. An empty
// clipboard comes back empty; what the user copied since the paste stays
// (Clipboard::restore).
void Engine::restoreoncefetched() {
  const bool fetched = desktop_.fetches.fetchedsince(lastpaste_.fetches, lastpaste_.target);
  if (!fetched && desktop_.clock.tickcount() - lastpaste_.time < kRestoreWaitLimitMs) {
    fetchpoll_->start();
    return;
  }
  restorepending_ = false;
  desktop_.clipboard.restore(savedclip_);
  timelinemark("clipboard restored");
}

}  // namespace wl
