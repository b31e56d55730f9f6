#include "engine/key_sets.h"

#include <initializer_list>
#include <utility>

#include "base/virtual_keys.h"

namespace wl {
namespace {

KeySet makeset(std::initializer_list<unsigned> values) {
  KeySet set;
  for (unsigned value : values) set.set(value);
  return set;
}

KeySet keyrange(unsigned first, unsigned last) {
  KeySet set;
  for (unsigned value = first; value <= last; ++value) set.set(value);
  return set;
}

}  // namespace

const KeySet& separators() {
  static const KeySet set = makeset({' ', '!', ',', '.', ':', ';', '?'});
  return set;
}

const KeySet& basekeys() {
  static const KeySet set = makeset({vk::kBackspace, vk::kSpace});
  return set;
}

KeySet buildvktriggers(const Options& options) {
  // The order matters only where sets overlap; it is the order the option
  // dialog has always applied them in.
  const std::pair<Option, KeySet> actionkeys[] = {
      {Option::ActionKeyRightArrow, makeset({vk::kRight})},
      {Option::ActionKeySpace, makeset({vk::kSpace})},
      {Option::ActionKeyCtrl, makeset({vk::kCtrl, vk::kLeftCtrl, vk::kRightCtrl})},
      {Option::ActionKeyF1ToF6, keyrange(vk::kF1, vk::kF6)},
      {Option::ActionKeyShift, makeset({vk::kShift, vk::kLeftShift, vk::kRightShift})},
      {Option::ActionKeyF7ToF12, keyrange(vk::kF7, vk::kF12)},
  };
  KeySet triggers = basekeys();
  for (const auto& [option, codes] : actionkeys) {
    if (options.boolean(option)) {
      triggers |= codes;
    } else {
      triggers &= ~codes;
    }
  }
  return triggers;
}

}  // namespace wl
