#include "platform/ibus/ibus_keys.h"

#include <ibus.h>

#include <array>
#include <utility>

#include "base/key_table.h"
#include "base/keysym_to_vk.h"
#include "base/virtual_keys.h"
#include "platform/typing/action_keys.h"

namespace wl {
namespace {

// The evdev codes of the keys the program sends for their place, not their
// character: erasing, moving the caret, the Tab between two fields.
constexpr std::array<std::pair<std::uint8_t, std::uint32_t>, 13> kPlacedKeys{{
    {vk::kBackspace, 14},
    {vk::kTab, 15},
    {vk::kEnter, 28},
    {vk::kEscape, 1},
    {vk::kHome, 102},
    {vk::kUp, 103},
    {vk::kPageUp, 104},
    {vk::kLeft, 105},
    {vk::kRight, 106},
    {vk::kEnd, 107},
    {vk::kDown, 108},
    {vk::kPageDown, 109},
    {vk::kDelete, 111},
}};

}  // namespace

CapturedKey ibuscapturedkey(std::uint32_t keyval, std::uint32_t keycode, std::uint32_t state,
                            std::uint32_t time) {
  CapturedKey captured;
  captured.down = (state & IBUS_RELEASE_MASK) == 0;
  // The daemon hands the symbol the client's layout gives the key; its
  // lower-case form names the key as level 0 would.
  captured.symbols.keysym = keyval;
  captured.symbols.basekeysym = ibus_keyval_to_lower(keyval);
  captured.symbols.control = (state & IBUS_CONTROL_MASK) != 0;
  captured.symbols.thirdlevel = (state & IBUS_MOD5_MASK) != 0;
  const bool alt = (state & IBUS_MOD1_MASK) != 0;
  const bool ctrl = (state & IBUS_CONTROL_MASK) != 0;
  TKbDllHookStruct& record = captured.record;
  const VirtualKey virtualkey = wl::virtualkey(captured.symbols.basekeysym, keycode + kXkbOffset);
  record.vkCode = virtualkey.code;
  record.scanCode = keycode + kXkbOffset;
  record.flags = (virtualkey.extended ? kKeyFlagExtended : 0) | (alt ? kKeyFlagAltDown : 0) |
                 (captured.down ? 0 : kKeyFlagUp);
  record.time = time;
  record.dwExtraInfo = state & 0x1fff;
  captured.kind = keymessagekind(record.vkCode, alt, ctrl, captured.down);
  return captured;
}

IbusKey ibuskeyofvirtualkey(std::uint8_t vk) {
  IbusKey key{keysymofvirtualkey(vk), 0};
  for (const auto& [placed, keycode] : kPlacedKeys) {
    if (placed == vk) key.keycode = keycode;
  }
  return key;
}

}  // namespace wl
