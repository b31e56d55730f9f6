// The key table against X's own names for the key symbols and against the
// virtual-key numbers and names that key capture has always reported.

#include "base/key_table.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace wl {

void PrintTo(const VirtualKey& key, std::ostream* out) {
  *out << "{" << key.code << (key.extended ? ", extended}" : "}");
}

namespace {

struct ExpectedKey {
  std::string what;
  std::uint32_t keysym;
  std::uint32_t vk;
  bool extended;
  std::u16string name;
};

std::ostream& operator<<(std::ostream& out, const ExpectedKey& key) {
  return out << key.what;
}

// Every key of the table with a name of its own, written out; the function
// keys and the keypad digits follow below.
const ExpectedKey kNamedKeys[] = {
    {"BackSpace", XK_BackSpace, 8, false, u"Backspace"},
    {"Tab", XK_Tab, 9, false, u"Tab"},
    {"ISO_Left_Tab", XK_ISO_Left_Tab, 9, false, u"Tab"},
    {"KP_Begin", XK_KP_Begin, 12, false, u"Num 5"},
    {"Return", XK_Return, 13, false, u"Enter"},
    {"KP_Enter", XK_KP_Enter, 13, true, u"Num Enter"},
    {"Pause", XK_Pause, 19, false, u"Pause"},
    {"Caps_Lock", XK_Caps_Lock, 20, false, u"Caps Lock"},
    {"Escape", XK_Escape, 27, false, u"Esc"},
    {"space", XK_space, 32, false, u"Space"},
    {"Prior", XK_Prior, 33, true, u"Page Up"},
    {"Next", XK_Next, 34, true, u"Page Down"},
    {"End", XK_End, 35, true, u"End"},
    {"Home", XK_Home, 36, true, u"Home"},
    {"Left", XK_Left, 37, true, u"Left"},
    {"Up", XK_Up, 38, true, u"Up"},
    {"Right", XK_Right, 39, true, u"Right"},
    {"Down", XK_Down, 40, true, u"Down"},
    {"Print", XK_Print, 44, true, u"Prnt Scrn"},
    {"Insert", XK_Insert, 45, true, u"Insert"},
    {"Delete", XK_Delete, 46, true, u"Delete"},
    {"KP_Prior", XK_KP_Prior, 33, false, u"Num 9"},
    {"KP_Next", XK_KP_Next, 34, false, u"Num 3"},
    {"KP_End", XK_KP_End, 35, false, u"Num 1"},
    {"KP_Home", XK_KP_Home, 36, false, u"Num 7"},
    {"KP_Left", XK_KP_Left, 37, false, u"Num 4"},
    {"KP_Up", XK_KP_Up, 38, false, u"Num 8"},
    {"KP_Right", XK_KP_Right, 39, false, u"Num 6"},
    {"KP_Down", XK_KP_Down, 40, false, u"Num 2"},
    {"KP_Insert", XK_KP_Insert, 45, false, u"Num 0"},
    {"KP_Delete", XK_KP_Delete, 46, false, u"Num Del"},
    {"Super_L", XK_Super_L, 91, true, u"Left Windows"},
    {"Super_R", XK_Super_R, 92, true, u"Right Windows"},
    {"Menu", XK_Menu, 93, true, u"Application"},
    {"KP_Multiply", XK_KP_Multiply, 106, false, u"Num *"},
    {"KP_Add", XK_KP_Add, 107, false, u"Num +"},
    {"KP_Separator", XK_KP_Separator, 108, false, u""},
    {"KP_Subtract", XK_KP_Subtract, 109, false, u"Num -"},
    {"KP_Decimal", XK_KP_Decimal, 110, false, u"Num Del"},
    {"KP_Divide", XK_KP_Divide, 111, true, u"Num /"},
    {"Num_Lock", XK_Num_Lock, 144, true, u"Num Lock"},
    {"Scroll_Lock", XK_Scroll_Lock, 145, false, u"Scroll Lock"},
    {"Shift_L", XK_Shift_L, 160, false, u"Shift"},
    {"Shift_R", XK_Shift_R, 161, false, u"Right Shift"},
    {"Control_L", XK_Control_L, 162, false, u"Ctrl"},
    {"Control_R", XK_Control_R, 163, true, u"Right Ctrl"},
    {"Alt_L", XK_Alt_L, 164, false, u"Alt"},
    {"Meta_L", XK_Meta_L, 164, false, u"Alt"},
    {"Alt_R", XK_Alt_R, 165, true, u"Right Alt"},
    {"Meta_R", XK_Meta_R, 165, true, u"Right Alt"},
    {"ISO_Level3_Shift", XK_ISO_Level3_Shift, 165, true, u"Right Alt"},
    {"Mode_switch", XK_Mode_switch, 165, true, u"Right Alt"},
};

std::u16string ascii(const std::string& text) {
  return {text.begin(), text.end()};
}

// F1 to F24 are 112 to 135, Num 0 to Num 9 are 96 to 105.
std::vector<ExpectedKey> expectedkeys() {
  std::vector<ExpectedKey> keys(std::begin(kNamedKeys), std::end(kNamedKeys));
  for (std::uint32_t n = 1; n <= 24; ++n) {
    const std::string name = "F" + std::to_string(n);
    keys.push_back({name, XK_F1 + n - 1, 111 + n, false, ascii(name)});
  }
  for (std::uint32_t n = 0; n <= 9; ++n) {
    const std::string name = "Num " + std::to_string(n);
    keys.push_back({"KP_" + std::to_string(n), XK_KP_0 + n, 96 + n, false, ascii(name)});
  }
  return keys;
}

TEST(KeyTable, HoldsExactlyTheKnownKeys) {
  const std::vector<ExpectedKey> expected = expectedkeys();
  std::map<std::uint32_t, const ExpectedKey*> bykeysym;
  for (const ExpectedKey& key : expected) bykeysym[key.keysym] = &key;
  ASSERT_EQ(bykeysym.size(), expected.size()) << "the expectations name a symbol twice";

  std::set<std::uint32_t> seen;
  for (const KeyRow& row : keytable()) {
    const auto found = bykeysym.find(row.keysym);
    ASSERT_NE(found, bykeysym.end()) << "a row with the unknown symbol " << row.keysym;
    const ExpectedKey& key = *found->second;
    EXPECT_EQ(row.vk, key.vk) << key;
    EXPECT_EQ(row.extended, key.extended) << key;
    EXPECT_EQ(row.name, key.name) << key;
    EXPECT_TRUE(seen.insert(row.keysym).second) << key << " has two rows";
  }
  for (const ExpectedKey& key : expected) {
    EXPECT_TRUE(seen.count(key.keysym)) << key << " has no row";
  }
}

TEST(KeyTable, FindsEachKeyBySymbolAndNamesIt) {
  for (const ExpectedKey& key : expectedkeys()) {
    EXPECT_EQ(virtualkeyofkeysym(key.keysym), (VirtualKey{key.vk, key.extended})) << key;
    EXPECT_EQ(virtualkeyname(key.vk, key.extended), key.name) << key;
  }
}

TEST(KeyTable, EveryRowsSymbolLeadsBackToItsRow) {
  for (const KeyRow& row : keytable()) {
    const VirtualKey key = virtualkeyofkeysym(row.keysym);
    EXPECT_EQ(key.code, row.vk) << row.keysym;
    EXPECT_EQ(key.extended, row.extended) << row.keysym;
    EXPECT_EQ(virtualkeyname(row.vk, row.extended), row.name) << row.keysym;
    const KeyRow* main = mainkeyrow(row.vk);
    ASSERT_NE(main, nullptr) << row.keysym;
    EXPECT_EQ(main->vk, row.vk) << row.keysym;
  }
}

// What a synthetic press sends must come back from key capture as the same
// virtual key; the generic modifiers press the left key, the digits come back
// by their place on the keyboard rather than by symbol.
TEST(KeyTable, EverySentSymbolIsCapturedAsItsVirtualKey) {
  const std::map<std::uint32_t, std::uint32_t> generic = {{16, 160}, {17, 162}, {18, 164}};
  int sendable = 0;
  for (std::uint32_t vk = 0; vk < 256; ++vk) {
    const std::uint32_t keysym = keysymofvirtualkey(vk);
    if (keysym == 0) continue;
    ++sendable;
    if (vk >= '0' && vk <= '9') {
      EXPECT_EQ(keysym, XK_0 + (vk - '0')) << vk;
      continue;
    }
    const auto left = generic.find(vk);
    EXPECT_EQ(virtualkeyofkeysym(keysym).code, left == generic.end() ? vk : left->second) << vk;
  }
  // The rows' virtual keys, the letters, the digits and the generic modifiers.
  std::set<std::uint32_t> rowkeys;
  for (const KeyRow& row : keytable()) rowkeys.insert(row.vk);
  EXPECT_EQ(sendable, static_cast<int>(rowkeys.size()) + 26 + 10 + 3);
}

TEST(KeyTable, SyntheticKeysSendTheMainKeys) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {8, XK_BackSpace},
      {9, XK_Tab},
      {13, XK_Return},
      {16, XK_Shift_L},
      {17, XK_Control_L},
      {18, XK_Alt_L},
      {27, XK_Escape},
      {32, XK_space},
      {35, XK_End},
      {36, XK_Home},
      {37, XK_Left},
      {38, XK_Up},
      {39, XK_Right},
      {40, XK_Down},
      {45, XK_Insert},
      {46, XK_Delete},
      {160, XK_Shift_L},
      {161, XK_Shift_R},
      {162, XK_Control_L},
      {163, XK_Control_R},
      {164, XK_Alt_L},
      {165, XK_Alt_R},
      {'A', XK_a},
      {'V', XK_v},
      {'Z', XK_z},
      {'0', XK_0},
      {'9', XK_9},
      {112, XK_F1},
      {123, XK_F12},
      {186, 0},
      {0, 0},
      {255, 0},
      {300, 0},
  };
  for (const auto& [vk, keysym] : cases) EXPECT_EQ(keysymofvirtualkey(vk), keysym) << vk;
}

// Letters by symbol in either case; the digits and punctuation go by place,
// so their symbols find nothing here.
TEST(KeyTable, SymbolsWithoutARow) {
  const std::pair<std::uint32_t, VirtualKey> cases[] = {
      {XK_a, {65, false}},
      {XK_z, {90, false}},
      {XK_A, {65, false}},
      {XK_Z, {90, false}},
      {XK_0, {}},
      {XK_1, {}},
      {XK_semicolon, {}},
      {XK_adiaeresis, {}},
      {XK_Cyrillic_ef, {}},
      {0x1008ff13, {}},
      {0, {}},
      {XK_at, {}},
  };
  for (const auto& [keysym, key] : cases) EXPECT_EQ(virtualkeyofkeysym(keysym), key) << keysym;
}

// A key named for one extended flag only keeps its name with the other;
// letters, digits and punctuation go by their character and have no name.
TEST(KeyTable, NamesOfKeysWithoutAnExactRow) {
  struct Case {
    std::uint32_t vk;
    bool extended;
    std::u16string name;
  };
  const Case cases[] = {
      {12, true, u"Num 5"},  {91, false, u"Left Windows"},
      {160, true, u"Shift"}, {165, false, u"Right Alt"},
      {116, true, u"F5"},    {96, true, u"Num 0"},
      {135, false, u"F24"},  {136, false, u""},
      {65, false, u""},      {48, false, u""},
      {186, false, u""},     {108, true, u""},
      {16, false, u""},      {0, false, u""},
      {300, false, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(virtualkeyname(c.vk, c.extended), c.name) << c.vk;
}

// A name belongs to one key. The keys of one symbol share it, and a keypad key
// has the same name with Num Lock on and off.
TEST(KeyTable, NamesBelongToOneKey) {
  const std::set<std::pair<std::uint32_t, std::uint32_t>> numlockpairs = {
      {XK_KP_Insert, XK_KP_0}, {XK_KP_End, XK_KP_1},          {XK_KP_Down, XK_KP_2},
      {XK_KP_Next, XK_KP_3},   {XK_KP_Left, XK_KP_4},         {XK_KP_Begin, XK_KP_5},
      {XK_KP_Right, XK_KP_6},  {XK_KP_Home, XK_KP_7},         {XK_KP_Up, XK_KP_8},
      {XK_KP_Prior, XK_KP_9},  {XK_KP_Delete, XK_KP_Decimal},
  };
  // Per name, the first symbol of each key (virtual key and flag) that bears it.
  std::map<std::u16string_view, std::map<std::pair<std::uint32_t, bool>, std::uint32_t>> keys;
  for (const KeyRow& row : keytable()) {
    if (row.name.empty()) continue;
    keys[row.name].emplace(std::pair<std::uint32_t, bool>{row.vk, row.extended}, row.keysym);
    EXPECT_EQ(virtualkeyname(row.vk, row.extended), row.name) << row.keysym;
  }
  for (const auto& [name, bearers] : keys) {
    if (bearers.size() == 1) continue;
    std::vector<std::uint32_t> keysyms;
    for (const auto& bearer : bearers) keysyms.push_back(bearer.second);
    ASSERT_EQ(keysyms.size(), 2u) << std::string(name.begin(), name.end());
    const bool numlockpair = numlockpairs.count({keysyms[0], keysyms[1]}) ||
                             numlockpairs.count({keysyms[1], keysyms[0]});
    EXPECT_TRUE(numlockpair) << std::string(name.begin(), name.end()) << " names two keys";
  }
}

}  // namespace
}  // namespace wl
