// The program's windows as the desktop sees them on a real X server (a
// private Xvfb): every menu typed as a popup menu, every dialog transient for
// the main window or for the dialog it answers.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "menus/popup_menus.h"
#include "tests/gui/dialogs_fixture.h"
#include "tests/gui/x11_properties.h"
#include "ui/message_box.h"

namespace wl::test {

// Set by the test program's entry: whether the private X server runs.
extern bool x11displayready;

namespace {

constexpr int kWait = 10000;  // ms for the X server to show what Qt asked for

class X11WindowsTest : public DialogsTest {
 protected:
  void SetUp() override {
    if (!x11displayready) GTEST_SKIP() << "no private X server";
  }
  static std::vector<std::string> typesof(QWidget& window) {
    return windowtypes(static_cast<unsigned long>(window.winId()));
  }
  static bool popupmenu(QWidget& menu) {
    const std::vector<std::string> types = typesof(menu);
    return !types.empty() && types.front() == "_NET_WM_WINDOW_TYPE_POPUP_MENU";
  }
  static bool transient(QWidget& dialog, QWidget& owner) {
    return transientfor(static_cast<unsigned long>(dialog.winId())) ==
           static_cast<unsigned long>(owner.winId());
  }
};

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

TEST_F(X11WindowsTest, EveryMenuIsAPopupMenuToTheDesktop) {
  window->show();
  // The action menu for a matched action and a matched group, whose submenu
  // opens at once.
  std::vector<TreeNode*> results = {firstgroup().child(0), program().tree().root().child(1)};
  window->popupmenus().showmenu(results);
  QMenu& actionmenu = window->popupmenus().actionmenu();
  QMenu* groupsubmenu = actionmenu.actions().back()->menu();
  ASSERT_NE(groupsubmenu, nullptr);
  groupsubmenu->popup({300, 100});
  std::unique_ptr<QMenu> fieldmenu(editor->suiEdit1->createStandardContextMenu());
  const std::pair<QMenu*, const char*> menus[] = {
      {&actionmenu, "action menu"},
      {groupsubmenu, "a group's submenu"},
      {&window->tray().menu(), "tray menu"},
      {&window->library().groupsmenu(), "groups tree's menu"},
      {&window->library().actionsmenu(), "actions list's menu"},
      {&window->library().loadsetmenu(), "Load set"},
      {&editor->activeprogramsmenu(), "Active Programs"},
      {fieldmenu.get(), "a text field's own menu"},
  };
  for (const auto& [menu, what] : menus) {
    if (!menu->isVisible()) menu->popup({100, 100});
    EXPECT_TRUE(QTest::qWaitFor([&] { return popupmenu(*menu); }, kWait))
        << what << ": " << joined(typesof(*menu));
    menu->hide();
  }
}

TEST_F(X11WindowsTest, EveryDialogIsTransientForItsOwner) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kWait));
  EXPECT_EQ(transientfor(static_cast<unsigned long>(window->winId())), 0u);
  for (const auto& [dialog, what] : dialogs()) {
    dialog->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return transient(*dialog, *window); }, kWait)) << what;
    dialog->hide();
  }
  editor->show();
  MessageBox box(editor.get(), MessageKind::warning, QStringLiteral("Warning!"),
                 QStringLiteral("Description field is required!"), MessageBox::Buttons::ok);
  box.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return transient(box, *editor); }, kWait));
  const std::vector<std::string> types = typesof(box);
  EXPECT_FALSE(types.empty() || types.front() != "_NET_WM_WINDOW_TYPE_DIALOG") << joined(types);
}

}  // namespace
}  // namespace wl::test
