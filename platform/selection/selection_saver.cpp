#include "platform/selection/selection_saver.h"

#include <algorithm>

namespace wl {
namespace {

// The text targets of an offer first (UTF-8 before the others), then the
// rest as offered; protocol targets dropped.
std::vector<std::string> savingorder(const std::vector<std::string>& offered, bool text) {
  std::vector<std::string> order;
  for (const std::string& target : offered) {
    if (isprotocoltarget(target) || istexttarget(target) != text) continue;
    if (std::find(order.begin(), order.end(), target) == order.end()) order.push_back(target);
  }
  if (text) {
    std::stable_partition(order.begin(), order.end(),
                          [](const std::string& target) { return isutf8texttarget(target); });
  }
  return order;
}

}  // namespace

std::vector<ClipboardContents> saveselections(std::span<SelectionSource* const> sources,
                                              Clock& clock, SaveBounds bounds) {
  const std::int64_t deadline = clock.tickcount() + bounds.timems;
  std::vector<ClipboardContents> saved(sources.size());
  std::vector<std::vector<std::string>> offers(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (clock.tickcount() >= deadline) break;
    if (auto targets = sources[i]->targets(deadline)) offers[i] = std::move(*targets);
  }
  std::size_t left = bounds.bytes;
  for (const bool text : {true, false}) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
      for (const std::string& target : savingorder(offers[i], text)) {
        if (clock.tickcount() >= deadline) {
          saved[i].leftout.push_back(target);
          continue;
        }
        SelectionSource::Fetched fetched = sources[i]->fetch(target, deadline, left);
        switch (fetched.outcome) {
          case SelectionSource::Outcome::delivered:
            left -= std::min(left, fetched.format.data.size());
            saved[i].formats.push_back(std::move(fetched.format));
            break;
          case SelectionSource::Outcome::late:
          case SelectionSource::Outcome::toolarge:
            saved[i].leftout.push_back(target);
            break;
          case SelectionSource::Outcome::refused:
            break;
        }
      }
    }
  }
  // Offered again in the owner's order: some programs take the first they know.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    auto position = [&](const ClipboardFormat& format) {
      return std::find(offers[i].begin(), offers[i].end(), format.target) - offers[i].begin();
    };
    std::stable_sort(saved[i].formats.begin(), saved[i].formats.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });
  }
  return saved;
}

SavedSelections saveselections(SelectionToSave clipboard, std::optional<SelectionToSave> primary,
                               Clock& clock, SaveBounds bounds) {
  std::vector<SelectionToSave*> selections = {&clipboard};
  if (primary) selections.push_back(&*primary);
  std::vector<SelectionSource*> sources;
  for (SelectionToSave* selection : selections) {
    if (!selection->held) sources.push_back(selection->source);
  }
  std::vector<ClipboardContents> read = saveselections(sources, clock, bounds);
  auto next = read.begin();
  for (SelectionToSave* selection : selections) {
    if (!selection->held) selection->held = std::move(*next++);
  }
  SavedSelections saved{std::move(*clipboard.held), std::nullopt};
  if (primary) saved.primary = std::move(*primary->held);
  return saved;
}

}  // namespace wl
