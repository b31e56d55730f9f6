#include "base/key_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/virtual_keys.h"

namespace wl {
namespace {

using vk::functionkey;
using vk::numpaddigit;

// The comment of a row names its key symbol as X's keysymdef.h does. The
// first row of a virtual key is its main key: the one synthetic input presses.
constexpr auto kRows = std::to_array<KeyRow>({
    {vk::kBackspace, 0xff08, false, u"Backspace"},   // BackSpace
    {vk::kTab, 0xff09, false, u"Tab"},               // Tab
    {vk::kTab, 0xfe20, false, u"Tab"},               // ISO_Left_Tab (Shift+Tab)
    {vk::kNumpadCenter, 0xff9d, false, u"Num 5"},    // KP_Begin
    {vk::kEnter, 0xff0d, false, u"Enter"},           // Return
    {vk::kEnter, 0xff8d, true, u"Num Enter"},        // KP_Enter
    {vk::kPause, 0xff13, false, u"Pause"},           // Pause
    {vk::kCapsLock, 0xffe5, false, u"Caps Lock"},    // Caps_Lock
    {vk::kEscape, 0xff1b, false, u"Esc"},            // Escape
    {vk::kSpace, 0x0020, false, u"Space"},           // space
    {vk::kPageUp, 0xff55, true, u"Page Up"},         // Prior
    {vk::kPageDown, 0xff56, true, u"Page Down"},     // Next
    {vk::kEnd, 0xff57, true, u"End"},                // End
    {vk::kHome, 0xff50, true, u"Home"},              // Home
    {vk::kLeft, 0xff51, true, u"Left"},              // Left
    {vk::kUp, 0xff52, true, u"Up"},                  // Up
    {vk::kRight, 0xff53, true, u"Right"},            // Right
    {vk::kDown, 0xff54, true, u"Down"},              // Down
    {vk::kPrintScreen, 0xff61, true, u"Prnt Scrn"},  // Print
    {vk::kInsert, 0xff63, true, u"Insert"},          // Insert
    {vk::kDelete, 0xffff, true, u"Delete"},          // Delete
    // The keypad without Num Lock: the navigation keys, not extended.
    {vk::kPageUp, 0xff9a, false, u"Num 9"},               // KP_Prior
    {vk::kPageDown, 0xff9b, false, u"Num 3"},             // KP_Next
    {vk::kEnd, 0xff9c, false, u"Num 1"},                  // KP_End
    {vk::kHome, 0xff95, false, u"Num 7"},                 // KP_Home
    {vk::kLeft, 0xff96, false, u"Num 4"},                 // KP_Left
    {vk::kUp, 0xff97, false, u"Num 8"},                   // KP_Up
    {vk::kRight, 0xff98, false, u"Num 6"},                // KP_Right
    {vk::kDown, 0xff99, false, u"Num 2"},                 // KP_Down
    {vk::kInsert, 0xff9e, false, u"Num 0"},               // KP_Insert
    {vk::kDelete, 0xff9f, false, u"Num Del"},             // KP_Delete
    {vk::kLeftWindows, 0xffeb, true, u"Left Windows"},    // Super_L
    {vk::kRightWindows, 0xffec, true, u"Right Windows"},  // Super_R
    {vk::kApplication, 0xff67, true, u"Application"},     // Menu
    // The keypad with Num Lock.
    {numpaddigit(0), 0xffb0, false, u"Num 0"},         // KP_0
    {numpaddigit(1), 0xffb1, false, u"Num 1"},         // KP_1
    {numpaddigit(2), 0xffb2, false, u"Num 2"},         // KP_2
    {numpaddigit(3), 0xffb3, false, u"Num 3"},         // KP_3
    {numpaddigit(4), 0xffb4, false, u"Num 4"},         // KP_4
    {numpaddigit(5), 0xffb5, false, u"Num 5"},         // KP_5
    {numpaddigit(6), 0xffb6, false, u"Num 6"},         // KP_6
    {numpaddigit(7), 0xffb7, false, u"Num 7"},         // KP_7
    {numpaddigit(8), 0xffb8, false, u"Num 8"},         // KP_8
    {numpaddigit(9), 0xffb9, false, u"Num 9"},         // KP_9
    {vk::kNumpadMultiply, 0xffaa, false, u"Num *"},    // KP_Multiply
    {vk::kNumpadAdd, 0xffab, false, u"Num +"},         // KP_Add
    {vk::kNumpadSeparator, 0xffac, false, u""},        // KP_Separator
    {vk::kNumpadSubtract, 0xffad, false, u"Num -"},    // KP_Subtract
    {vk::kNumpadDecimal, 0xffae, false, u"Num Del"},   // KP_Decimal
    {vk::kNumpadDivide, 0xffaf, true, u"Num /"},       // KP_Divide
    {functionkey(1), 0xffbe, false, u"F1"},            // F1
    {functionkey(2), 0xffbf, false, u"F2"},            // F2
    {functionkey(3), 0xffc0, false, u"F3"},            // F3
    {functionkey(4), 0xffc1, false, u"F4"},            // F4
    {functionkey(5), 0xffc2, false, u"F5"},            // F5
    {functionkey(6), 0xffc3, false, u"F6"},            // F6
    {functionkey(7), 0xffc4, false, u"F7"},            // F7
    {functionkey(8), 0xffc5, false, u"F8"},            // F8
    {functionkey(9), 0xffc6, false, u"F9"},            // F9
    {functionkey(10), 0xffc7, false, u"F10"},          // F10
    {functionkey(11), 0xffc8, false, u"F11"},          // F11
    {functionkey(12), 0xffc9, false, u"F12"},          // F12
    {functionkey(13), 0xffca, false, u"F13"},          // F13
    {functionkey(14), 0xffcb, false, u"F14"},          // F14
    {functionkey(15), 0xffcc, false, u"F15"},          // F15
    {functionkey(16), 0xffcd, false, u"F16"},          // F16
    {functionkey(17), 0xffce, false, u"F17"},          // F17
    {functionkey(18), 0xffcf, false, u"F18"},          // F18
    {functionkey(19), 0xffd0, false, u"F19"},          // F19
    {functionkey(20), 0xffd1, false, u"F20"},          // F20
    {functionkey(21), 0xffd2, false, u"F21"},          // F21
    {functionkey(22), 0xffd3, false, u"F22"},          // F22
    {functionkey(23), 0xffd4, false, u"F23"},          // F23
    {functionkey(24), 0xffd5, false, u"F24"},          // F24
    {vk::kNumLock, 0xff7f, true, u"Num Lock"},         // Num_Lock
    {vk::kScrollLock, 0xff14, false, u"Scroll Lock"},  // Scroll_Lock
    {vk::kLeftShift, 0xffe1, false, u"Shift"},         // Shift_L
    {vk::kRightShift, 0xffe2, false, u"Right Shift"},  // Shift_R
    {vk::kLeftCtrl, 0xffe3, false, u"Ctrl"},           // Control_L
    {vk::kRightCtrl, 0xffe4, true, u"Right Ctrl"},     // Control_R
    {vk::kLeftAlt, 0xffe9, false, u"Alt"},             // Alt_L
    {vk::kLeftAlt, 0xffe7, false, u"Alt"},             // Meta_L
    {vk::kRightAlt, 0xffea, true, u"Right Alt"},       // Alt_R
    {vk::kRightAlt, 0xffe8, true, u"Right Alt"},       // Meta_R
    {vk::kRightAlt, 0xfe03, true, u"Right Alt"},       // ISO_Level3_Shift (AltGr)
    {vk::kRightAlt, 0xff7e, true, u"Right Alt"},       // Mode_switch
});

// A row's number counts from 1: 0 is no row. (GCC 12 emits the elements of a
// constant array that the building code leaves alone as zeros, whatever
// their member initializers say: "none" has to be zero.)
using RowNumber = std::uint8_t;
constexpr RowNumber kNoRow = 0;
static_assert(kRows.size() < 0xff);

constexpr RowNumber rownumber(std::size_t index) {
  return static_cast<RowNumber>(index + 1);
}
constexpr const KeyRow* rowof(RowNumber number) {
  return number == kNoRow ? nullptr : &kRows[number - 1];
}

// The rows of one virtual key: its main key, and its name without and with
// the extended flag (a key with rows of one flag only has that name for both).
struct VirtualKeyRows {
  RowNumber main = kNoRow;
  std::array<RowNumber, 2> named = {kNoRow, kNoRow};
};

constexpr auto kByVirtualKey = [] {
  std::array<VirtualKeyRows, 256> index{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    VirtualKeyRows& key = index[kRows[i].vk];
    if (key.main == kNoRow) key.main = rownumber(i);
    RowNumber& named = key.named[kRows[i].extended ? 1 : 0];
    if (named == kNoRow) named = rownumber(i);
  }
  for (VirtualKeyRows& key : index) {
    if (key.named[0] == kNoRow) key.named[0] = key.named[1];
    if (key.named[1] == kNoRow) key.named[1] = key.named[0];
  }
  return index;
}();

// The rows by key symbol, for a binary search on every key press.
constexpr auto kByKeysym = [] {
  std::array<std::pair<std::uint32_t, RowNumber>, kRows.size()> index{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    index[i] = {kRows[i].keysym, rownumber(i)};
  }
  std::sort(index.begin(), index.end());
  return index;
}();
static_assert(std::adjacent_find(kByKeysym.begin(), kByKeysym.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }) ==
                  kByKeysym.end(),
              "a key symbol belongs to one row");

// The symbols of the Latin letters and digits are their ASCII codes.
constexpr std::uint32_t kLetters = 26;
constexpr std::uint32_t kDigits = 10;

bool inrange(std::uint32_t value, std::uint32_t first, std::uint32_t count) {
  return value >= first && value < first + count;
}

// Synthetic input presses the left key for a generic modifier code.
std::uint32_t leftkeyof(std::uint32_t code) {
  switch (code) {
    case vk::kShift:
      return vk::kLeftShift;
    case vk::kCtrl:
      return vk::kLeftCtrl;
    case vk::kAlt:
      return vk::kLeftAlt;
    default:
      return code;
  }
}

}  // namespace

std::span<const KeyRow> keytable() {
  return kRows;
}

const KeyRow* mainkeyrow(std::uint32_t code) {
  return code < kByVirtualKey.size() ? rowof(kByVirtualKey[code].main) : nullptr;
}

VirtualKey virtualkeyofkeysym(std::uint32_t keysym) {
  if (inrange(keysym, 'a', kLetters)) return {vk::kLetterA + (keysym - 'a'), false};
  if (inrange(keysym, 'A', kLetters)) return {vk::kLetterA + (keysym - 'A'), false};
  const auto found = std::lower_bound(
      kByKeysym.begin(), kByKeysym.end(), keysym,
      [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
  if (found == kByKeysym.end() || found->first != keysym) return {};
  const KeyRow* row = rowof(found->second);
  return {row->vk, row->extended};
}

std::uint32_t keysymofvirtualkey(std::uint32_t code) {
  if (inrange(code, vk::kLetterA, kLetters)) return 'a' + (code - vk::kLetterA);
  if (inrange(code, vk::kDigit0, kDigits)) return '0' + (code - vk::kDigit0);
  const KeyRow* row = mainkeyrow(leftkeyof(code));
  return row ? row->keysym : 0;
}

std::u16string_view virtualkeyname(std::uint32_t code, bool extended) {
  if (code >= kByVirtualKey.size()) return {};
  const KeyRow* row = rowof(kByVirtualKey[code].named[extended ? 1 : 0]);
  return row ? row->name : std::u16string_view();
}

}  // namespace wl
