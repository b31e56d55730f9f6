// The IBus engine's keys: the records the engine's side sees for the keys
// the daemon hands over, the keys the program sends, and the fields the
// daemon focuses as the program's window list.

#include <ibus.h>

#include <gtest/gtest.h>

#include "base/virtual_keys.h"
#include "platform/ibus/ibus_fields.h"
#include "platform/ibus/ibus_keys.h"

namespace wl {
namespace {

TEST(IbusKeys, AKeyOfTheDaemonBecomesTheRecordTheEngineReads) {
  struct Case {
    const char* what;
    std::uint32_t keyval, keycode, state;
    std::uint32_t vk;
    bool down;
    std::uint32_t basekeysym;
    bool control, thirdlevel;
    std::int64_t kind;
  };
  const Case cases[] = {
      {"a letter", IBUS_KEY_g, 34, 0, 'G', true, IBUS_KEY_g, false, false, kKeyDownMessage},
      {"a capital names its key in lower case", IBUS_KEY_G, 34, IBUS_SHIFT_MASK, 'G', true,
       IBUS_KEY_g, false, false, kKeyDownMessage},
      {"a release", IBUS_KEY_g, 34, IBUS_RELEASE_MASK, 'G', false, IBUS_KEY_g, false, false,
       kKeyUpMessage},
      {"left Shift", IBUS_KEY_Shift_L, 42, 0, vk::kLeftShift, true, IBUS_KEY_Shift_L, false, false,
       kKeyDownMessage},
      {"right Ctrl let go", IBUS_KEY_Control_R, 97, IBUS_CONTROL_MASK | IBUS_RELEASE_MASK,
       vk::kRightCtrl, false, IBUS_KEY_Control_R, true, false, kKeyUpMessage},
      {"Backspace", IBUS_KEY_BackSpace, 14, 0, vk::kBackspace, true, IBUS_KEY_BackSpace, false,
       false, kKeyDownMessage},
      {"AltGr's level is text", IBUS_KEY_EuroSign, 18, IBUS_MOD5_MASK, 'E', true, IBUS_KEY_EuroSign,
       false, true, kKeyDownMessage},
      {"a Cyrillic letter", IBUS_KEY_Cyrillic_ZHE, 39, IBUS_SHIFT_MASK, 186, true,
       IBUS_KEY_Cyrillic_zhe, false, false, kKeyDownMessage},
      {"Alt with a letter is a system key", IBUS_KEY_f, 33, IBUS_MOD1_MASK, 'F', true, IBUS_KEY_f,
       false, false, kSysKeyDownMessage},
  };
  for (const Case& c : cases) {
    const CapturedKey key = ibuscapturedkey(c.keyval, c.keycode, c.state, 77);
    EXPECT_EQ(key.record.vkCode, c.vk) << c.what;
    EXPECT_EQ(key.down, c.down) << c.what;
    EXPECT_EQ(key.record.scanCode, c.keycode + 8) << c.what;
    EXPECT_EQ((key.record.flags & kKeyFlagUp) != 0, !c.down) << c.what;
    EXPECT_EQ(key.record.time, 77u) << c.what;
    EXPECT_EQ(key.record.dwExtraInfo, c.state & 0x1fff) << c.what;
    EXPECT_EQ(key.symbols.keysym, c.keyval) << c.what;
    EXPECT_EQ(key.symbols.basekeysym, c.basekeysym) << c.what;
    EXPECT_EQ(key.symbols.control, c.control) << c.what;
    EXPECT_EQ(key.symbols.thirdlevel, c.thirdlevel) << c.what;
    EXPECT_EQ(key.kind, c.kind) << c.what;
    EXPECT_EQ(key.keymap, nullptr) << c.what;
  }
}

TEST(IbusKeys, TheProgramsKeysGoByTheirSymbolAndTheirPlace) {
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kBackspace).keyval, IBUS_KEY_BackSpace);
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kBackspace).keycode, 14u);
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kTab).keyval, IBUS_KEY_Tab);
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kTab).keycode, 15u);
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kLeft).keyval, IBUS_KEY_Left);
  EXPECT_EQ(ibuskeyofvirtualkey(vk::kLeft).keycode, 105u);
  EXPECT_EQ(ibuskeyofvirtualkey('V').keyval, IBUS_KEY_v);
}

TEST(IbusFields, TheClientNamesTheProgram) {
  EXPECT_EQ(clientprogram("gtk3-im:gedit"), "gedit");
  EXPECT_EQ(clientprogram("gtk4-im:org.gnome.TextEditor"), "org.gnome.TextEditor");
  EXPECT_EQ(clientprogram("gnome-shell"), "gnome-shell");
  EXPECT_EQ(clientprogram(""), "");
}

TEST(IbusFields, TheFocusedInputContextIsTheActiveWindow) {
  IbusFields fields;
  auto* first = reinterpret_cast<IBusEngine*>(0x10);
  auto* second = reinterpret_cast<IBusEngine*>(0x20);
  EXPECT_EQ(fields.foregroundwindow(), kNoWindow);
  EXPECT_FALSE(fields.anyfocused());

  fields.field(first) = {"/InputContext_1", "gtk3-im:gedit", 0, 0, false, {1, 2, 3, 4}};
  fields.field(second) = {"/InputContext_2", "gtk4-im:editor", 0, 0, false, {}};
  fields.focus(first);
  const WindowHandle gedit = fields.foregroundwindow();
  EXPECT_NE(gedit, kNoWindow);
  EXPECT_EQ(fields.windowappid(gedit), "gedit");
  EXPECT_EQ(fields.windowclass(gedit), (std::vector<std::string>{"gedit", "gedit"}));
  ASSERT_TRUE(fields.focusedcaret());
  EXPECT_EQ(fields.focusedcaret()->height, 4);

  fields.focus(second);
  const WindowHandle editor = fields.foregroundwindow();
  EXPECT_NE(editor, gedit);
  EXPECT_EQ(fields.windowappid(editor), "editor");

  // An engine that loses a focus it does not have changes nothing.
  fields.unfocus(first);
  EXPECT_EQ(fields.foregroundwindow(), editor);
  fields.focus(first);
  EXPECT_EQ(fields.foregroundwindow(), gedit);  // the same context, the same window
  fields.forget(first);
  EXPECT_EQ(fields.foregroundwindow(), kNoWindow);
  EXPECT_FALSE(fields.focusedcaret());
  EXPECT_FALSE(fields.setforegroundwindow(editor));
}

TEST(IbusFields, PasswordsAndPinsArePrivate) {
  IbusField field;
  EXPECT_FALSE(privatefield(field));
  field.purpose = IBUS_INPUT_PURPOSE_PASSWORD;
  EXPECT_TRUE(privatefield(field));
  field.purpose = IBUS_INPUT_PURPOSE_PIN;
  EXPECT_TRUE(privatefield(field));
  field.purpose = IBUS_INPUT_PURPOSE_EMAIL;
  EXPECT_FALSE(privatefield(field));
}

// X11 without a window manager knows no active window, and X11 names no
// program: the focused input context tells both.
class TwoWindows : public WindowSystem {
 public:
  WindowHandle active = kNoWindow;
  WindowHandle foregroundwindow() override { return active; }
  std::optional<ProcessId> windowprocess(WindowHandle) override { return 42; }
  std::vector<std::string> windowclass(WindowHandle) override { return {"x", "X"}; }
  std::string windowappid(WindowHandle window) override {
    return window == 7 ? "known" : std::string();
  }
  bool setforegroundwindow(WindowHandle window) override { return window == 9; }
};

TEST(IbusFields, TheFocusedFieldNamesTheDesktopsActiveWindow) {
  TwoWindows desktop;
  IbusFields fields;
  ClientNamedWindows windows(desktop, fields);
  auto* engine = reinterpret_cast<IBusEngine*>(0x10);
  fields.field(engine) = {"/InputContext_5", "gtk3-im:gedit", 0, 0, false, {}};
  fields.focus(engine);

  desktop.active = 9;
  EXPECT_EQ(windows.foregroundwindow(), 9);
  EXPECT_EQ(windows.windowappid(9), "gedit");
  EXPECT_EQ(windows.windowappid(8), "");  // not the active window
  desktop.active = 7;
  EXPECT_EQ(windows.windowappid(7), "known");  // the desktop's own name goes first
  desktop.active = kNoWindow;
  const WindowHandle field = windows.foregroundwindow();
  EXPECT_EQ(field, fields.foregroundwindow());
  EXPECT_EQ(windows.windowappid(field), "gedit");
  EXPECT_EQ(windows.windowprocess(9), 42);
  EXPECT_TRUE(windows.setforegroundwindow(9));
  fields.unfocus(engine);
  EXPECT_EQ(windows.foregroundwindow(), kNoWindow);
  EXPECT_EQ(windows.windowappid(kNoWindow), "");
}

}  // namespace
}  // namespace wl
