#include "platform/fake/fake_desktop.h"

#include <algorithm>

#include "library/utf.h"
#include "platform/virtual_keys.h"

namespace wl {

FakeDesktop::FakeDesktop() {
  windowpaths_[kPopupMenuOwner] = std::string(kOwnPath);
}

Desktop FakeDesktop::desktop() {
  return Desktop{*this, *this, *this, *this, *this, clock_, clock_, *this, *this};
}

void FakeDesktop::record(std::string name, std::vector<std::string> arguments) {
  log_.record(clock_.now(), std::move(name), std::move(arguments));
}

void FakeDesktop::query(const char* name) {
  if (log_.recordqueries()) record(name);
}

void FakeDesktop::focus(WindowHandle window, std::string path) {
  windowpaths_[window] = std::move(path);
  foreground_ = window;
}

void FakeDesktop::sendkey(std::uint8_t vk, bool down) {
  record("sendkey", {std::to_string(vk), down ? "down" : "up"});
  if (vk == vk::kLetterV && down) pastes_.push_back(clock_.now());
}

void FakeDesktop::typecharacter(char32_t character) {
  std::u16string units;
  if (character < 0x10000) {
    units += static_cast<char16_t>(character);
  } else {
    units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
  }
  record("typecharacter", {utf16to8(units)});
}

void FakeDesktop::releaseheldmodifiers() {
  record("releaseheldmodifiers");
}

void FakeDesktop::holdtyping() {
  record("holdtyping");
}

void FakeDesktop::releasetyping() noexcept {
  record("releasetyping");
}

void FakeDesktop::checkclipboard() {
  if (clipboardfailing_) throw ClipboardError("the clipboard cannot be opened");
}

std::optional<std::string> FakeDesktop::text() {
  query("text");
  checkclipboard();
  return clipboard_;
}

void FakeDesktop::settext(std::string_view text) {
  record("settext", {std::string(text)});
  checkclipboard();
  clipboard_ = std::string(text);
}

WindowHandle FakeDesktop::foregroundwindow() {
  query("foregroundwindow");
  return foreground_;
}

std::optional<ProcessId> FakeDesktop::windowprocess(WindowHandle window) {
  query("windowprocess");
  if (!windowpaths_.contains(window)) return std::nullopt;
  return window;
}

bool FakeDesktop::setforegroundwindow(WindowHandle window) {
  record("setforegroundwindow", {std::to_string(window)});
  if (window == kNoWindow) return false;
  foreground_ = window;
  return true;
}

std::string FakeDesktop::executablepath(ProcessId process) {
  query("executablepath");
  const auto found = windowpaths_.find(process);
  return found == windowpaths_.end() ? std::string() : found->second;
}

std::string FakeDesktop::ownexecutablepath() {
  query("ownexecutablepath");
  return std::string(kOwnPath);
}

void FakeDesktop::open(const std::string& target, std::span<const std::string> arguments) {
  std::vector<std::string> recorded{target};
  recorded.insert(recorded.end(), arguments.begin(), arguments.end());
  record("open", std::move(recorded));
}

bool FakeDesktop::editingopen() {
  query("editingopen");
  return editingopen_;
}

std::uint64_t FakeDesktop::mark() {
  return pastes_.size();
}

// The first paste after the mark is fetched when its delay has passed.
bool FakeDesktop::fetchedsince(std::uint64_t mark, WindowHandle) {
  return mark < pastes_.size() && fetchdelay_ && pastes_[mark] + *fetchdelay_ <= clock_.now();
}

bool FakeDesktop::waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) {
  record("waitforfetch", {std::to_string(timeoutms)});
  std::int64_t wait = timeoutms;
  if (mark < pastes_.size() && fetchdelay_) {
    wait = std::max<std::int64_t>(
        0, std::min<std::int64_t>(wait, pastes_[mark] + *fetchdelay_ - clock_.now()));
  }
  if (wait > 0) clock_.sleep(static_cast<int>(wait));
  return fetchedsince(mark, window);
}

WindowHandle FakeDesktop::popupmenuowner() {
  query("popupmenuowner");
  return kPopupMenuOwner;
}

}  // namespace wl
