#include "tools/wlreplay/replay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/virtual_keys.h"
#include "engine/action_content.h"

namespace wl {
namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool equalnocase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

std::string jsonstring(std::string_view text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string keyline(const FakeCall& call) {
  if (call.arguments.at(1) != "down") return {};
  const int vkcode = std::stoi(call.arguments.at(0));
  switch (vkcode) {
    case vk::kBackspace:
      return "backspace";
    case vk::kLetterV:
      return "paste";
    case vk::kInsert:
      return "terminal paste";
    case vk::kTab:
      return "tab";
    case vk::kLeft:
      return "left";
    case vk::kCtrl:
    case vk::kShift:
      return {};  // the Ctrl of Ctrl+V, the Shift of Shift+Insert
    default:
      return "key " + call.arguments.at(0);
  }
}

// "clipboard "TEXT"" with the marks of a paste ("secret", "primary"), or
// for a restore each selection put back: its text, or "empty".
std::string clipboardline(const FakeCall& call) {
  std::string line = "clipboard";
  if (call.name == "settext") {
    line += " " + jsonstring(call.arguments.at(0));
    for (std::size_t i = 1; i < call.arguments.size(); ++i) line += " " + call.arguments[i];
    return line;
  }
  for (std::size_t i = 0; i + 1 < call.arguments.size(); i += 2) {
    if (i > 0) line += " primary";
    const std::string& kind = call.arguments[i + 1];
    line += " " + (kind == "text" ? jsonstring(call.arguments[i]) : "[" + kind + "]");
  }
  return line;
}

}  // namespace

std::string timelineline(const FakeCall& call) {
  if (call.name == "sendkey") return keyline(call);
  if (call.name == "typecharacter") return "letter " + call.arguments.at(0);
  if (call.name == "committext") {
    return "erase " + call.arguments.at(0) + ", commit " + jsonstring(call.arguments.at(1));
  }
  if (call.name == "settext" || call.name == "restore") return clipboardline(call);
  if (call.name == "setforegroundwindow") return "foreground " + call.arguments.at(0);
  if (call.name == "showmenu") return "menu " + call.arguments.at(0);
  if (call.name == "open") {
    const std::span<const std::string> arguments(call.arguments.begin() + 1, call.arguments.end());
    return "open " + jsonstring(call.arguments.at(0)) + " " +
           jsonstring(joincommandline(arguments));
  }
  return {};
}

Replay::Replay(ItemTree& tree, const Options& options, std::vector<std::string> ignored)
    : ignored_(std::move(ignored)), engine_(desktop_.desktop(), options, triggerindex_) {
  triggerindex_.fillavailable(tree);
  desktop_.focus(kFirstWindow, std::string(kFirstProgram));
  engine_.setactionmenu(this);
  engine_.setprogramlisted([this](std::string_view filename) {
    return std::any_of(ignored_.begin(), ignored_.end(),
                       [filename](const std::string& name) { return equalnocase(name, filename); });
  });
  engine_.setvk_triggers();
}

void Replay::showmenu(std::span<TreeNode* const> results) {
  desktop_.log().record(desktop_.clock().now(), "showmenu", {std::to_string(results.size())});
  shownmenus_.emplace_back(results.begin(), results.end());
  menuopen_ = true;
  engine_.menuopened();
}

void Replay::run(const std::vector<ScriptCommand>& commands) {
  int line = 0;
  try {
    for (const ScriptCommand& command : commands) {
      line = command.line;
      desktop_.clock().runduetimers();
      execute(command);
    }
    desktop_.clock().rununtilidle();
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception& error) {
    throw ScriptError(line, error.what());
  }
}

std::vector<std::string> Replay::timeline() const {
  std::vector<std::string> lines;
  for (const FakeCall& call : desktop_.log().calls()) {
    const std::string effect = timelineline(call);
    if (!effect.empty()) lines.push_back(std::to_string(call.time) + " " + effect);
  }
  return lines;
}

void Replay::presskey(const KeyDef& key) {
  const KeyEvent event = capture_.press(key, static_cast<std::uint32_t>(desktop_.clock().now()));
  engine_.CPKeyHook1Key(event.states, event.names);
}

void Replay::releasekey(const KeyDef& key) {
  const KeyEvent event = capture_.release(key, static_cast<std::uint32_t>(desktop_.clock().now()));
  engine_.CPKeyHook1Key(event.states, event.names);
}

void Replay::typekey(const KeyDef& key) {
  const KeyDef shift = *namedkey("shift");
  const bool addshift = key.shifted && !capture_.shiftheld();
  if (addshift) presskey(shift);
  presskey(key);
  releasekey(key);
  if (addshift) releasekey(shift);
}

void Replay::execute(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::type:
      std::for_each(command.keys.begin(), command.keys.end(),
                    [this](const KeyDef& key) { typekey(key); });
      break;
    case Kind::key:
      std::for_each(command.keys.begin(), command.keys.end() - 1,
                    [this](const KeyDef& key) { presskey(key); });
      typekey(command.keys.back());
      std::for_each(command.keys.rbegin() + 1, command.keys.rend(),
                    [this](const KeyDef& key) { releasekey(key); });
      break;
    case Kind::down:
      presskey(command.keys.front());
      break;
    case Kind::up:
      releasekey(command.keys.front());
      break;
    case Kind::focus:
      desktop_.focus(command.window, command.path);
      break;
    case Kind::click:
      engine_.emptywordbuffer();
      break;
    case Kind::wait:
      desktop_.clock().advance(command.milliseconds);
      break;
    case Kind::menu:
      closemenu(command);
      break;
  }
}

void Replay::closemenu(const ScriptCommand& command) {
  if (!menuopen_) throw ScriptError(command.line, "no action menu is open");
  const std::vector<TreeNode*>& results = shownmenus_.back();
  TreeNode* chosen = nullptr;
  if (command.entry) {
    const auto index = static_cast<std::size_t>(*command.entry);
    if (index > results.size()) {
      throw ScriptError(command.line,
                        "the action menu has " + std::to_string(results.size()) + " entries");
    }
    chosen = results[index - 1];
    if (chosen->isgroup()) {
      throw ScriptError(command.line, "entry " + std::to_string(index) +
                                          " is a group: choosing it opens its submenu");
    }
  }
  menuopen_ = false;
  engine_.menuclosed();
  if (chosen != nullptr) engine_.performmenuentry(*chosen, MenuOrigin::actionmenu);
}

}  // namespace wl
