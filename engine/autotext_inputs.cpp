// An Auto Text's placeholders: filled in when the text is inserted, and
// the question for the values of its #{input:LABEL} placeholders, which
// the input prompt answers later.

#include <algorithm>

#include "base/virtual_keys.h"
#include "engine/engine.h"

namespace wl {
namespace {

constexpr int kReturnLimitMs = 1000;
constexpr int kReturnPollMs = 10;

// Most texts hold no placeholder at all: they pass without being parsed.
bool mayholdplaceholders(std::string_view text) {
  return text.find("#{") != std::string_view::npos;
}

bool takesclipboard(const std::vector<TextPiece>& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [](const TextPiece& piece) {
    return piece.kind == TextPiece::Kind::clipboard;
  });
}

}  // namespace

bool Engine::askforinputs(const mynode& record, Sender sender) {
  if (prompt_ == nullptr || !options_.boolean(Option::PlaceholdersInAutoText) ||
      !mayholdplaceholders(record.text)) {
    return false;
  }
  const std::vector<std::string> labels = inputlabels(parseplaceholders(record.text));
  if (labels.empty()) return false;
  // The moment the trigger was typed, for when the answer comes: meanwhile
  // the user types into the prompt, which the key path sees too.
  pendinginput_ = PendingInput{record.text, sender, lastword_, lastkey_, skiperase_, targetwindow_};
  skiperase_ = false;
  prompt_->askinputs(record.description, labels);
  return true;
}

void Engine::inputsentered(std::vector<std::string> values) {
  if (!pendinginput_) return;
  const PendingInput pending = std::move(*pendinginput_);
  pendinginput_.reset();
  if (pending.sender == Sender::none) {
    lastword_ = pending.lastword;
    lastkey_ = pending.lastkey;
    skiperase_ = pending.skiperase;
    targetwindow_ = pending.target;
    returnto(pending.target);
  }
  perform("0", pending.text, pending.sender, values);
}

void Engine::inputscancelled() {
  if (!pendinginput_) return;
  const PendingInput pending = std::move(*pendinginput_);
  pendinginput_.reset();
  if (pending.sender == Sender::none) desktop_.windows.setforegroundwindow(pending.target);
}

// The prompt had the keyboard: the erase and the paste must reach the
// window the trigger was typed in, not whatever the window manager chose.
void Engine::returnto(WindowHandle window) {
  if (!desktop_.windows.setforegroundwindow(window)) return;  // gone: nothing to wait for
  for (int waited = 0; waited < kReturnLimitMs && desktop_.windows.foregroundwindow() != window;
       waited += kReturnPollMs) {
    desktop_.clock.sleep(kReturnPollMs);
  }
}

bool Engine::wantsclipboard(const std::string& text) const {
  return options_.boolean(Option::PlaceholdersInAutoText) && mayholdplaceholders(text) &&
         takesclipboard(parseplaceholders(text));
}

FilledText Engine::filltext(const std::string& text, std::span<const std::string> inputs,
                            ClipboardSource clipboard) {
  if (!options_.boolean(Option::PlaceholdersInAutoText) || !mayholdplaceholders(text)) {
    return {text, 0};
  }
  const std::vector<TextPiece> pieces = parseplaceholders(text);
  if (!hasplaceholders(pieces)) return {text, 0};
  PlaceholderValues values{desktop_.clock.localtime(), {}, {}, inputs};
  const std::vector<std::string> labels = inputlabels(pieces);
  values.labels = labels;
  if (takesclipboard(pieces)) {
    const std::optional<std::string> held = clipboard == ClipboardSource::saved
                                                ? savedclip_.clipboard.text()
                                                : desktop_.clipboard.text();
    values.clipboard = held.value_or(std::string());
  }
  return fillplaceholders(pieces, values);
}

void Engine::movecaretback(std::size_t steps) {
  if (steps == 0) return;
  KeyBatch batch(desktop_.keyboard);
  desktop_.keyboard.releaseheldmodifiers();
  for (std::size_t i = 0; i < steps; ++i) pressandrelease(vk::kLeft);
}

}  // namespace wl
