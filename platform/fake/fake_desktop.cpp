#include "platform/fake/fake_desktop.h"

#include <algorithm>

#include "base/utf.h"
#include "base/virtual_keys.h"
#include "platform/selection/selection_saver.h"

namespace wl {
namespace {

std::vector<FakeDesktop::OfferedFormat> textformats(std::optional<std::string> text) {
  if (!text) return {};
  return {{{"UTF8_STRING", "UTF8_STRING", 8, std::move(*text)}, 0}};
}

// Another program's selection, read on the virtual clock: each format costs
// its owner's delay, and a format not delivered by the deadline is late.
class FakeSource : public SelectionSource {
 public:
  FakeSource(const std::vector<FakeDesktop::OfferedFormat>& formats, Clock& clock)
      : formats_(formats), clock_(clock) {}

  std::optional<std::vector<std::string>> targets(std::int64_t) override {
    if (formats_.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& offered : formats_) names.push_back(offered.format.target);
    return names;
  }

  Fetched fetch(const std::string& target, std::int64_t deadline, std::size_t limit) override {
    for (const auto& offered : formats_) {
      if (offered.format.target != target) continue;
      const std::int64_t now = clock_.tickcount();
      if (now + offered.delayms > deadline) {
        clock_.sleep(static_cast<int>(deadline - now));
        return {Outcome::late, {}};
      }
      clock_.sleep(offered.delayms);
      if (offered.format.data.size() > limit) return {Outcome::toolarge, {}};
      return {Outcome::delivered, offered.format};
    }
    return {Outcome::refused, {}};
  }

 private:
  const std::vector<FakeDesktop::OfferedFormat>& formats_;
  Clock& clock_;
};

}  // namespace

ClipboardContents FakeDesktop::Selection::contents() const {
  ClipboardContents contents;
  for (const OfferedFormat& offered : formats) contents.formats.push_back(offered.format);
  contents.ours = paste;
  return contents;
}

void FakeDesktop::setclipboard(std::optional<std::string> text) {
  clipboard_ = {textformats(std::move(text))};
}

void FakeDesktop::setprimary(std::optional<std::string> text) {
  primary_ = {textformats(std::move(text))};
}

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
  // Ctrl+V, or Shift+Insert in a terminal.
  if ((vk == vk::kLetterV || vk == vk::kInsert) && down) pastes_.push_back(clock_.now());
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

void FakeDesktop::committext(std::size_t erase, std::string_view text) {
  record("committext", {std::to_string(erase), std::string(text)});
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
  return clipboard();
}

void FakeDesktop::settext(std::string_view text, TextOffer offer) {
  std::vector<std::string> arguments = {std::string(text)};
  if (offer.secret) arguments.emplace_back("secret");
  if (offer.primary) arguments.emplace_back("primary");
  record("settext", std::move(arguments));
  checkclipboard();
  lastoffer_ = offer;
  const Selection owned{textformats(std::string(text)), true, offer.paste};
  clipboard_ = owned;
  if (offer.primary) primary_ = owned;
}

void FakeDesktop::prefetch(bool primary) {
  record("prefetch", {primary ? "primary" : "clipboard"});
}

SavedSelections FakeDesktop::save(bool primary) {
  query("save");
  checkclipboard();
  FakeSource clipboardsource(clipboard_.formats, clock_), primarysource(primary_.formats, clock_);
  auto tosave = [](const Selection& selection, FakeSource& source) {
    return selection.ours ? SelectionToSave{selection.contents(), nullptr}
                          : SelectionToSave{std::nullopt, &source};
  };
  return saveselections(tosave(clipboard_, clipboardsource),
                        primary ? std::optional(tosave(primary_, primarysource)) : std::nullopt,
                        clock_);
}

// Recorded per selection: its text, or "empty", or its formats.
static void describe(const ClipboardContents& contents, std::vector<std::string>& arguments) {
  const std::optional<std::string> text = contents.text();
  std::string kind = contents.empty() ? "empty" : text ? "text" : "formats";
  for (const ClipboardFormat& format : contents.formats) {
    if (!text) kind += " " + format.target;
  }
  arguments.push_back(text.value_or(""));
  arguments.push_back(std::move(kind));
}

void FakeDesktop::restore(const SavedSelections& saved) {
  std::vector<std::string> arguments;
  describe(saved.clipboard, arguments);
  if (saved.primary) describe(*saved.primary, arguments);
  record("restore", std::move(arguments));
  checkclipboard();
  restore(clipboard_, saved.clipboard);
  if (saved.primary) restore(primary_, *saved.primary);
}

// Only a selection that still holds the program's paste text is put back.
void FakeDesktop::restore(Selection& selection, const ClipboardContents& contents) {
  if (!selection.paste) return;
  selection = {};
  for (const ClipboardFormat& format : contents.formats) selection.formats.push_back({format, 0});
  selection.ours = !contents.empty();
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

std::vector<std::string> FakeDesktop::windowclass(WindowHandle window) {
  query("windowclass");
  const auto found = windowclasses_.find(window);
  return found == windowclasses_.end() ? std::vector<std::string>() : found->second;
}

std::string FakeDesktop::windowappid(WindowHandle window) {
  query("windowappid");
  const auto found = appids_.find(window);
  return found == appids_.end() ? std::string() : found->second;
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
