#include "platform/keysyms/keysym_translation.h"

#include <QString>
#include <array>

#include "platform/keysyms/keysym_unicode.h"

namespace wl {
namespace {

constexpr std::uint32_t kLevel3Shift = 0xfe03;  // ISO_Level3_Shift
constexpr std::uint32_t kModeSwitch = 0xff7e;   // Mode_switch

struct DeadKey {
  std::uint32_t keysym;
  char32_t mark;     // the combining mark it adds
  char32_t spacing;  // what it gives on its own
};

constexpr std::array kDeadKeys = {
    DeadKey{0xfe50, 0x0300, 0x60},  DeadKey{0xfe51, 0x0301, 0xb4},  DeadKey{0xfe52, 0x0302, 0x5e},
    DeadKey{0xfe53, 0x0303, 0x7e},  DeadKey{0xfe54, 0x0304, 0xaf},  DeadKey{0xfe55, 0x0306, 0x2d8},
    DeadKey{0xfe56, 0x0307, 0x2d9}, DeadKey{0xfe57, 0x0308, 0xa8},  DeadKey{0xfe58, 0x030a, 0xb0},
    DeadKey{0xfe59, 0x030b, 0x2dd}, DeadKey{0xfe5a, 0x030c, 0x2c7}, DeadKey{0xfe5b, 0x0327, 0xb8},
    DeadKey{0xfe5c, 0x0328, 0x2db},
};

const DeadKey* deadkey(std::uint32_t keysym) {
  for (const auto& key : kDeadKeys) {
    if (key.keysym == keysym) return &key;
  }
  return nullptr;
}

char16_t unit(char32_t character) {
  return character <= 0xffff ? static_cast<char16_t>(character) : 0;
}

// Ctrl with a letter (or @ [ \ ] ^ _) gives the control codes 1 to 31; with
// any other key it gives no character.
char32_t withcontrol(char32_t character) {
  if (character >= 'a' && character <= 'z') return character - 'a' + 1;
  if (character >= '@' && character <= '_') return character - '@';
  return 0;
}

}  // namespace

KeyTranslator::Result KeysymTranslation::translate(const KeysymLookup& key, bool down) {
  KeyTranslator::Result result;
  if (const DeadKey* dead = deadkey(key.basekeysym)) {
    result.basecharacter = unit(dead->spacing);
  } else {
    result.basecharacter = unit(keysymcharacter(key.basekeysym));
  }
  if (key.keysym == kLevel3Shift || key.keysym == kModeSwitch) {
    result.thirdlevelkey = true;
    return result;
  }
  if (const DeadKey* dead = deadkey(key.keysym)) {
    result.deadkey = true;
    if (down) {
      pendingmark_ = dead->mark;
      pendingspacing_ = dead->spacing;
    }
    return result;
  }
  char32_t character = keysymcharacter(key.keysym);
  if (character != 0 && key.control) character = withcontrol(character);
  result.thirdlevel = character != 0 && key.thirdlevel;
  if (character == 0 || !down || pendingmark_ == 0) {
    result.character = unit(character);
    return result;
  }
  // A dead key waits: combine, or give the accent and the character both.
  const char32_t mark = pendingmark_;
  const char32_t spacing = pendingspacing_;
  pendingmark_ = 0;
  if (character == ' ') {
    result.character = unit(spacing);
    return result;
  }
  const char32_t pair[2] = {character, mark};
  const QString composed = QString::fromUcs4(pair, 2).normalized(QString::NormalizationForm_C);
  if (composed.size() == 1) {
    result.character = composed.at(0).unicode();
  } else {
    result.character = unit(spacing);
    result.doublekey = true;
  }
  return result;
}

}  // namespace wl
