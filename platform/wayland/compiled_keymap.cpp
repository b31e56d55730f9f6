/*
 * Compiles a keymap with xkbcommon and answers two opposite questions: which symbols a key gives
 * in a packed state, and which key and modifiers type a symbol. Both factories end in the private
 * constructor, which takes over the context and the keymap and works out the modifier table, the
 * Control mask and the third level mask that lookup needs later. lookup rewrites the shared state_
 * at each call, which ties an object to one thread; the const searches read only the keymap and
 * the table.
 */
#include "platform/wayland/compiled_keymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace wl {
namespace {

constexpr std::uint32_t kLevel3Shift = 0xfe03;  // ISO_Level3_Shift
constexpr std::uint32_t kModeSwitch = 0xff7e;   // Mode_switch

}  // namespace

// Until the constructor takes over, the context belongs to this function, so a text that does not
// compile must release it here. The constructor is private, hence new rather than make_unique.
std::unique_ptr<CompiledKeymap> CompiledKeymap::fromtext(const std::string& text) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  if (!context) return nullptr;
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(
      context, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    xkb_context_unref(context);
    return nullptr;
  }
  return std::unique_ptr<CompiledKeymap>(new CompiledKeymap(context, keymap));
}

std::unique_ptr<CompiledKeymap> CompiledKeymap::fromnames(const char* layout, const char* variant) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  if (!context) return nullptr;
  // With the environment shut out of the context, the null rules, model and options take
  // xkbcommon's built-in defaults, whatever XKB_DEFAULT_ variables are set.
  const xkb_rule_names names{
      .rules = nullptr, .model = nullptr, .layout = layout, .variant = variant, .options = nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    xkb_context_unref(context);
    return nullptr;
  }
  return std::unique_ptr<CompiledKeymap>(new CompiledKeymap(context, keymap));
}

CompiledKeymap::CompiledKeymap(xkb_context* context, xkb_keymap* keymap)
    : context_(context), keymap_(keymap), state_(xkb_state_new(keymap)) {
  // What each key sets, worked out once: the key path asks for every key.
  firstkeycode_ = xkb_keymap_min_keycode(keymap);
  const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
  // One entry for each code, also for keys that set nothing, so that the index stays the code less
  // firstkeycode_: with a first code of 8, code 50 is entry 42.
  for (xkb_keycode_t keycode = firstkeycode_; keycode <= last && keycode >= firstkeycode_;
       ++keycode) {
    keymodifiers_.push_back(modifiersset(keycode));
  }
  control_ = modifiermask(XKB_MOD_NAME_CTRL);
  for (std::uint32_t keysym : {kLevel3Shift, kModeSwitch}) {
    // Needs the finished table above. The mask is read off the key that carries the symbol in the
    // first layout, so it follows whatever modifier this keymap ties to AltGr.
    if (const std::optional<KeyPlace> place = find(keysym, 0)) {
      thirdlevel_ |= keymodifiers(place->keycode);
    }
  }
}

CompiledKeymap::~CompiledKeymap() {
  if (state_) xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

std::uint32_t CompiledKeymap::modifiermask(const char* name) const {
  const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_, name);
  // Index 2 gives the mask 4. An unknown name gives 0, which matches no state in the tests of
  // lookup.
  return index == XKB_MOD_INVALID || index >= 32 ? 0 : std::uint32_t{1} << index;
}

std::string CompiledKeymap::text() const {
  char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (!text) return {};
  // xkbcommon allocates the string with malloc and leaves it to the caller, hence the copy and the
  // free.
  std::string copy(text);
  std::free(text);
  return copy;
}

std::uint32_t CompiledKeymap::keymodifiers(std::uint32_t keycode) const {
  // For a code below the first the unsigned subtraction wraps round, so the comparison of the code
  // itself has to refuse it.
  const std::size_t index = keycode - firstkeycode_;
  return keycode >= firstkeycode_ && index < keymodifiers_.size() ? keymodifiers_[index] : 0;
}

// AltGr sets Mod5 on most layouts.
std::uint32_t CompiledKeymap::modifiersset(std::uint32_t keycode) const {
  // A fresh state for each key: in a shared one the keys pressed before would still be down and
  // add their modifiers. The effective mask also covers keys that latch or lock.
  xkb_state* scratch = xkb_state_new(keymap_);
  if (!scratch) return 0;
  xkb_state_update_key(scratch, keycode, XKB_KEY_DOWN);
  const std::uint32_t modifiers = xkb_state_serialize_mods(scratch, XKB_STATE_MODS_EFFECTIVE);
  xkb_state_unref(scratch);
  return modifiers;
}

std::uint32_t CompiledKeymap::basekeysym(std::uint32_t keycode, std::uint32_t layout) const {
  const xkb_keysym_t* symbols = nullptr;
  const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &symbols);
  return count > 0 ? symbols[0] : 0;
}

KeysymLookup CompiledKeymap::lookup(std::uint32_t keycode, std::uint32_t state) {
  KeysymLookup lookup;
  // Without a state every field keeps its default.
  if (!state_) return lookup;
  const std::uint32_t modifiers = packedmodifiers(state);
  const std::uint32_t layout = packedlayout(state);
  // Replaces the whole state, so nothing of the previous lookup remains. A packed state of 0x2004
  // arrives here as modifiers 4 and layout 1.
  xkb_state_update_mask(state_, modifiers, 0, 0, 0, 0, layout);
  lookup.basekeysym = basekeysym(keycode, layout);
  lookup.keysym = xkb_state_key_get_one_sym(state_, keycode);
  // The modifiers that the key's type uses to choose a level, held or not, which is why both tests
  // also mask with the held ones. Control counts only where it did not choose the symbol, AltGr
  // only where it did: on a key without a third level AltGr leaves thirdlevel false.
  const std::uint32_t consumed =
      xkb_state_key_get_consumed_mods2(state_, keycode, XKB_CONSUMED_MODE_XKB);
  lookup.control = (modifiers & ~consumed & control_) != 0;
  lookup.thirdlevel = (modifiers & consumed & thirdlevel_) != 0;
  return lookup;
}

std::optional<KeyPlace> CompiledKeymap::find(std::uint32_t keysym, std::uint32_t layout) const {
  const xkb_keycode_t first = xkb_keymap_min_keycode(keymap_);
  const xkb_keycode_t last = xkb_keymap_max_keycode(keymap_);
  constexpr xkb_level_index_t kLevels = 4;  // plain, Shift, AltGr, Shift+AltGr
  // The level is the outer loop, so a key that has the symbol plain wins over a lower key code
  // that needs Shift or AltGr for it.
  for (xkb_level_index_t level = 0; level < kLevels; ++level) {
    for (xkb_keycode_t keycode = first; keycode <= last; ++keycode) {
      if (level >= xkb_keymap_num_levels_for_key(keymap_, keycode, layout)) continue;
      const xkb_keysym_t* symbols = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, level, &symbols);
      // A level that gives several symbols at once would type more than was asked for.
      if (count != 1 || symbols[0] != keysym) continue;
      xkb_mod_mask_t masks[4] = {};
      const std::size_t found =
          xkb_keymap_key_get_mods_for_level(keymap_, keycode, layout, level, masks, 4);
      if (found == 0) continue;
      // Shift rather than Caps Lock for a capital: a lock would outlast the key.
      const std::uint32_t lock = modifiermask(XKB_MOD_NAME_CAPS);
      // If all the masks found contain Caps Lock, the first one stands. For a capital reached by
      // Shift (1) or Caps Lock (2), the loop picks 1 in whichever order they come.
      std::uint32_t modifiers = masks[0];
      for (std::size_t i = 0; i < found; ++i) {
        if ((masks[i] & lock) == 0) {
          modifiers = masks[i];
          break;
        }
      }
      return KeyPlace{keycode, modifiers};
    }
  }
  return std::nullopt;
}

std::uint32_t CompiledKeymap::characterkeysym(char32_t character) {
  return xkb_utf32_to_keysym(static_cast<std::uint32_t>(character));
}

std::optional<KeyPlace> CompiledKeymap::findcharacter(char32_t character,
                                                      std::uint32_t layout) const {
  const std::uint32_t keysym = characterkeysym(character);
  // Without this test a character that has no symbol would be searched for as NoSymbol.
  if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
  return find(keysym, layout);
}

}  // namespace wl
