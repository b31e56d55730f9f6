#include "hooks/keysym_to_vk.h"

#include <X11/keysym.h>

#include <array>
#include <string_view>

namespace wl {
namespace {

struct NamedKey {
  std::uint32_t keysym;
  std::uint32_t code;
  bool extended;
};

constexpr std::array kNamedKeys = {
    NamedKey{XK_BackSpace, 8, false},
    NamedKey{XK_Tab, 9, false},
    NamedKey{XK_ISO_Left_Tab, 9, false},
    NamedKey{XK_Return, 13, false},
    NamedKey{XK_KP_Enter, 13, true},
    NamedKey{XK_Pause, 19, false},
    NamedKey{XK_Caps_Lock, 20, false},
    NamedKey{XK_Escape, 27, false},
    NamedKey{XK_space, 32, false},
    NamedKey{XK_Prior, 33, true},
    NamedKey{XK_Next, 34, true},
    NamedKey{XK_End, 35, true},
    NamedKey{XK_Home, 36, true},
    NamedKey{XK_Left, 37, true},
    NamedKey{XK_Up, 38, true},
    NamedKey{XK_Right, 39, true},
    NamedKey{XK_Down, 40, true},
    NamedKey{XK_Print, 44, true},
    NamedKey{XK_Insert, 45, true},
    NamedKey{XK_Delete, 46, true},
    NamedKey{XK_KP_Prior, 33, false},
    NamedKey{XK_KP_Next, 34, false},
    NamedKey{XK_KP_End, 35, false},
    NamedKey{XK_KP_Home, 36, false},
    NamedKey{XK_KP_Left, 37, false},
    NamedKey{XK_KP_Up, 38, false},
    NamedKey{XK_KP_Right, 39, false},
    NamedKey{XK_KP_Down, 40, false},
    NamedKey{XK_KP_Begin, 12, false},
    NamedKey{XK_KP_Insert, 45, false},
    NamedKey{XK_KP_Delete, 46, false},
    NamedKey{XK_Super_L, 91, true},
    NamedKey{XK_Super_R, 92, true},
    NamedKey{XK_Menu, 93, true},
    NamedKey{XK_KP_Multiply, 106, false},
    NamedKey{XK_KP_Add, 107, false},
    NamedKey{XK_KP_Separator, 108, false},
    NamedKey{XK_KP_Subtract, 109, false},
    NamedKey{XK_KP_Decimal, 110, false},
    NamedKey{XK_KP_Divide, 111, true},
    NamedKey{XK_Num_Lock, 144, true},
    NamedKey{XK_Scroll_Lock, 145, false},
    NamedKey{XK_Shift_L, 160, false},
    NamedKey{XK_Shift_R, 161, false},
    NamedKey{XK_Control_L, 162, false},
    NamedKey{XK_Control_R, 163, true},
    NamedKey{XK_Alt_L, 164, false},
    NamedKey{XK_Meta_L, 164, false},
    NamedKey{XK_Alt_R, 165, true},
    NamedKey{XK_Meta_R, 165, true},
    NamedKey{XK_ISO_Level3_Shift, 165, true},
    NamedKey{XK_Mode_switch, 165, true},
};

// Punctuation keys are numbered by their place on the keyboard (evdev codes).
struct PlacedKey {
  std::uint32_t keycode;
  std::uint32_t code;
};
constexpr std::array kPlacedKeys = {
    PlacedKey{47, 186}, PlacedKey{21, 187}, PlacedKey{59, 188}, PlacedKey{20, 189},
    PlacedKey{60, 190}, PlacedKey{61, 191}, PlacedKey{49, 192}, PlacedKey{34, 219},
    PlacedKey{51, 220}, PlacedKey{35, 221}, PlacedKey{48, 222}, PlacedKey{94, 226},
};

// Letter keys by place, for layouts whose level 0 is not a Latin letter.
constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint32_t kLetterRowStart[] = {24, 38, 52};

std::uint32_t letterbyplace(std::uint32_t keycode) {
  for (std::size_t row = 0; row < std::size(kLetterRows); ++row) {
    const std::uint32_t start = kLetterRowStart[row];
    if (keycode >= start && keycode < start + kLetterRows[row].size()) {
      return static_cast<std::uint32_t>(kLetterRows[row][keycode - start] - 'a' + 'A');
    }
  }
  return 0;
}

}  // namespace

VirtualKey virtualkey(std::uint32_t keysym, std::uint32_t keycode) {
  for (const auto& key : kNamedKeys) {
    if (key.keysym == keysym) return {key.code, key.extended};
  }
  if (keysym >= XK_F1 && keysym <= XK_F24) return {112 + (keysym - XK_F1), false};
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return {96 + (keysym - XK_KP_0), false};
  if (keysym >= XK_a && keysym <= XK_z) return {keysym - XK_a + 'A', false};
  if (keysym >= XK_A && keysym <= XK_Z) return {keysym, false};
  if (keycode >= 10 && keycode <= 18) return {'1' + (keycode - 10), false};  // digit row
  if (keycode == 19) return {'0', false};
  for (const auto& key : kPlacedKeys) {
    if (key.keycode == keycode) return {key.code, false};
  }
  return {letterbyplace(keycode), false};
}

}  // namespace wl
