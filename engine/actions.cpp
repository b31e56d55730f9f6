// Performing one action node: the five kinds and the deferred launch.

#include <optional>

#include "base/timeline.h"
#include "base/virtual_keys.h"
#include "engine/action_content.h"
#include "engine/engine.h"

namespace wl {
namespace {

constexpr int kPauseAroundTabMs = 50;

}  // namespace

void Engine::doaction(TreeNode& node, Sender sender) {
  std::string& kind = node.data.aditional1;
  if (kind.empty()) kind.push_back('0');
  if (kind == "0" && askforinputs(node.data, sender)) return;
  perform(kind, node.data.text, sender, {});
}

void Engine::copyautotext(const TreeNode& node) {
  if (askforinputs(node.data, Sender::listexecute)) return;
  autotext(node.data.text, Sender::listexecute, {});
}

void Engine::perform(std::string_view kind, const std::string& text, Sender sender,
                     std::span<const std::string> inputs) {
  // What the user types meanwhile reaches the window after the action's keys.
  std::optional<TypingHold> hold;
  if (sender == Sender::none) {
    timelinemark("expansion starts");
    hold.emplace(desktop_.keyboard);
  }
  if (sender == Sender::none && kind == "0" && desktop_.keyboard.cancommittext()) {
    committedautotext(text, inputs);
    return;
  }
  if (sender == Sender::none && kind == "0" && quick()) {
    quickautotext(text, inputs);
    return;
  }
  if (sender == Sender::none) deletelastword(lastword_);
  if (kind == "0") {
    autotext(text, sender, inputs);
  } else if (kind == "4") {
    login(text, sender);
  } else {
    launch(text);
  }
}

void Engine::autotext(const std::string& text, Sender sender, std::span<const std::string> inputs) {
  if (sender != Sender::none) {
    // From a menu of its own or the list: the clipboard only.
    const FilledText filled = filltext(text, inputs, ClipboardSource::current);
    desktop_.clipboard.settext(filled.text);
    return;
  }
  saveclipboard();
  const FilledText filled = filltext(text, inputs, ClipboardSource::saved);
  pastetext(filled.text);
  restoreclipboard();
  awaitpaste();  // what the user types meanwhile follows the pasted text
  movecaretback(filled.caretback);
}

// Without pauses to wait out, the erase and the paste go together as soon
// as the clipboard offers the text: the window takes them in one go. (The
// user's contents were mostly read already, while the trigger was typed.)
// Nothing goes out when the clipboard fails: the trigger stays.
void Engine::quickautotext(const std::string& text, std::span<const std::string> inputs) {
  FilledText filled;
  std::optional<Clipboard::Exchange> exchange;
  if (wantsclipboard(text)) {
    saveclipboard();
    filled = filltext(text, inputs, ClipboardSource::saved);
    offerpaste(filled.text);
  } else {
    filled = filltext(text, inputs, ClipboardSource::saved);
    exchange = beginsaveandoffer(filled.text);
  }
  {
    KeyBatch batch(desktop_.keyboard);
    if (!exchange || desktop_.keyboard.waitfor(exchange->owned)) {
      deletelastword(lastword_);  // lets go of the held modifiers first
      sendpaste(false);
    }
  }
  if (exchange) keepsaved(exchange->saved.get());  // raises what the clipboard raised
  restoreclipboard();
  awaitpaste();
  movecaretback(filled.caretback);
}

// Where the input method takes the text, the clipboard stays the user's:
// the trigger goes with Backspaces, the text comes in one commit, together.
void Engine::committedautotext(const std::string& text, std::span<const std::string> inputs) {
  const FilledText filled = filltext(text, inputs, ClipboardSource::current);
  const std::size_t erase = erasecount(lastword_);
  if (erase > 0) desktop_.keyboard.releaseheldmodifiers();
  desktop_.keyboard.committext(erase, unixlinebreaks(filled.text));
  movecaretback(filled.caretback);
}

void Engine::login(const std::string& text, Sender sender) {
  if (sender != Sender::none) return;
  if (desktop_.keyboard.cancommittext()) {
    committedlogin(text);
    return;
  }
  saveclipboard();
  // The texts go as they are: every character arrives unchanged.
  const ContentParts parts = splitcontent(text);
  // Both texts of a Login are kept out of clipboard histories.
  pastetext(parts.first, true);
  // The Tab waits for the user name to be fetched: the password must not
  // reach the user-name field.
  awaitpaste(kPauseAroundTabMs);
  desktop_.keyboard.releaseheldmodifiers();
  pressandrelease(vk::kTab);
  fixedpause(kPauseAroundTabMs);
  pastetext(parts.second, true);
  // The password must not stay on the clipboard.
  forcerestore_ = true;
  restoreclipboard();
  awaitpaste();
}

// Where the input method takes the text, neither text of a Login ever
// touches the clipboard; the Tab between them goes as a key, and the
// password's commit waits until the program has moved the focus.
void Engine::committedlogin(const std::string& text) {
  const ContentParts parts = splitcontent(text);
  desktop_.keyboard.committext(0, parts.first);
  desktop_.keyboard.releaseheldmodifiers();
  pressandrelease(vk::kTab);
  desktop_.keyboard.committext(0, parts.second);
}

void Engine::launch(const std::string& text) {
  LaunchRequest request = launchrequestfor(text);
  launchpath_ = std::move(request.launchpath);
  launchparams_ = std::move(request.launchparams);
  timer5_->start();
}

void Engine::Timer5Timer() {
  const std::vector<std::string> arguments = splitcommandline(launchparams_);
  desktop_.shell.open(launchpath_, arguments);
}

}  // namespace wl
