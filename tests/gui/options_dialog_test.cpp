// The options dialog: its controls and defaults, changes in force at once,
// Ok and Cancel with their files, the program list, the custom-position
// marker, its keys and Tab order.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "base/program_folders.h"
#include "platform/xdg/xdg_autostart.h"
#include "settings/ignore_list.h"
#include "tests/gui/dialogs_fixture.h"

namespace wl {
namespace {

// The helpers here let a test set something through a control and check it elsewhere: in the live
// options, in the files under the temporary folders, or in the set of names that restrictions are
// matched against. These can differ while the dialog is open, because option changes apply at once
// while list changes wait for Ok or Cancel.
class OptionsDialogTest : public test::DialogsTest {
 protected:
  // The cast gives null when the option has no control or one that is not a button. The table test
  // asserts on that before using the pointer; the other tests dereference it directly, so they
  // depend on that test's mapping.
  QAbstractButton* button(Option option) {
    return qobject_cast<QAbstractButton*>(options->control(option));
  }
  QComboBox* combo(Option option) { return qobject_cast<QComboBox*>(options->control(option)); }
  std::filesystem::path settingsini() const { return folder.settings() / "settings.ini"; }
  std::filesystem::path ignorelistdat() const { return folder.settings() / "ignorelist.dat"; }
  // The presence of this desktop entry is the whole state of starting at login, so tests check
  // whether it exists and do not read it.
  std::filesystem::path startupentry() const {
    return folder.autostartfolder() / "Wordloom.desktop";
  }
  // Reads the top-level rows in display order, ticked or not. An unticked program is therefore
  // still listed although it no longer matches.
  std::vector<std::string> listed() {
    std::vector<std::string> paths;
    for (int row = 0; row < options->programlist().rowCount(); ++row)
      paths.push_back(options->programlist().entry(row)->data.text);
    return paths;
  }
  // Asks the set used for matching, not the rows on screen. It takes a bare program name such as
  // "zed", while the rows hold full paths such as "/usr/bin/zed".
  bool matched(std::string_view name) { return program().settings().ignorenames().contains(name); }
  // Adds a program the way a user does. The answer must be in place before the click, because the
  // click opens the file prompt that consumes it; assigning the whole list also drops any answer
  // left from before.
  void browse(const char* path) {
    prompts.answers = {QString::fromUtf8(path)};
    click(options->Label12);
  }
  const Options& values() { return program().options(); }
};

// Each row ties an option to its object name, caption, visibility and default. Rows with shown set
// to false are options without a visible box: they still have a control, a default and a place in
// settings.ini, so they must not be dropped from the dialog.
TEST_F(OptionsDialogTest, EveryOptionHasItsControlCaptionAndDefault) {
  struct Case {
    Option option;
    const char* name;
    const char* caption;
    bool shown;
    bool ticked;
  };
  const Case boxes[] = {
      {Option::ActionKeyShift, "suiCheckBox10", "Shift key", true, true},
      {Option::ActionKeyCtrl, "suiCheckBox8", "Ctrl key", true, true},
      {Option::ActionKeyF1ToF6, "suiCheckBox9", "F1...F6 keys", true, false},
      {Option::ActionKeyF7ToF12, "suiCheckBox11", "F7...F12 keys", true, false},
      {Option::ActionKeySpace, "suiCheckBox7", "Space bar", false, false},
      {Option::ActionKeyRightArrow, "suiCheckBox6", "Right arrow", false, false},
      {Option::AlwaysShowActionMenu, "suiCheckBox1", "Always show action menu", true, false},
      {Option::MenuFollowsText, "suiRadioButton3", "Follow text or mouse if possible", true, true},
      {Option::MenuFixedPosition, "suiRadioButton4", "Fixed position", true, false},
      {Option::StartWithWindows, "suiCheckBox3", "Start at login", true, true},
      {Option::SearchAsYouType, "suiCheckBox2", "Search as you type", true, true},
      {Option::FavoritesInTray, "suiCheckBox13", "Enable Favorites menu in tray", true, true},
      {Option::RestoreClipboard, "suiCheckBox4", "Restore original clipboard", true, true},
      {Option::ScreenEdgeFavorites, "CheckBox1", "Favorites menu when mouse at:", true, false},
      {Option::QuickExpansion, "suiCheckBox14", "Quick expansion", true, false},
      {Option::PlaceholdersInAutoText, "suiCheckBox15", "Placeholders in Auto Text", true, true},
      {Option::DisableForListed, "suiRadioButton1", "Disable for programs in list", true, true},
      {Option::EnableOnlyForListed, "suiRadioButton2", "Enable only for programs in list", true,
       false},
      {Option::MonitoringEnabled, "suiCheckBox5", "enabled/disabled", false, true},
  };
  // Visibility is false for every child of a window that is not shown, so the dialog has to be
  // open before the shown column means anything.
  options->show();
  for (const Case& c : boxes) {
    QAbstractButton* box = button(c.option);
    // A missing control ends the test here, since the checks below would dereference null.
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(box->objectName(), c.name);
    EXPECT_EQ(box->text(), c.caption);
    EXPECT_EQ(box->accessibleName(), c.caption);
    EXPECT_EQ(box->isVisible(), c.shown) << c.name;
    EXPECT_EQ(box->isChecked(), c.ticked) << c.name;
  }
  const QStringList tray = {"Enable/Disable", "Show Wordloom", "Show tray menu"};
  // The last number is the default index into the texts. For the delay list, 2 selects "Favorites
  // menu delay 1 sec", counting from "no delay" as 0. Settings store this index, so reordering the
  // texts would change the meaning of saved files.
  const std::tuple<Option, const char*, QStringList, int> lists[] = {
      {Option::TraySingleClick, "suiComboBox1", tray, 1},
      {Option::TrayDoubleClick, "suiComboBox2", tray, 0},
      {Option::TrayRightClick, "suiComboBox3", tray, 2},
      {Option::ScreenEdgeZone,
       "ComboBox1",
       {"Top of the screen (no corners)", "Top left corner", "Top right corner",
        "Top left or Top right corner"},
       0},
      {Option::ScreenEdgeDelay,
       "ComboBox2",
       {"Favorites menu no delay", "Favorites menu delay 0.5 sec", "Favorites menu delay 1 sec",
        "Favorites menu delay 1.5 sec", "Favorites menu delay 2 sec"},
       2},
  };
  for (const auto& [option, name, items, index] : lists) {
    QComboBox* list = combo(option);
    ASSERT_NE(list, nullptr) << name;
    EXPECT_EQ(list->objectName(), name);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    EXPECT_EQ(shown, items) << name;
    EXPECT_EQ(list->currentIndex(), index) << name;
  }
  // The custom position is held as text in a label that stays hidden, x before y with "@" between
  // them: "1@1" is the default.
  auto* position = qobject_cast<QLabel*>(options->control(Option::MenuCustomPosition));
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->text(), "1@1");
  EXPECT_FALSE(position->isVisible());
  QStringList captions;
  for (QLabel* label : options->findChildren<QLabel*>()) captions << label->text();
  for (const char* caption : {"Set program options", "Action keys", "Tray icon settings",
                              "Action menu", "Misc options", "Program restrictions", "Position:",
                              "Add from:", "Single click", "Double click", "Right click"})
    EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
  // These links are operated like buttons, so assistive tools must be given the same words that
  // are drawn.
  for (LinkButton* link : {options->Label16, options->Label9, options->Label12, options->Label7})
    EXPECT_EQ(link->accessibleName(), link->text());
  EXPECT_EQ(options->windowTitle(), "Options");
  // These are lower bounds, so a style or font that needs more room still passes.
  EXPECT_GE(options->width(), 426);
  EXPECT_GE(options->height(), 534);
}

// A second dialog is built after the flag is cleared, because the fixture's own was built while
// the pointer could be seen. The new one is not shown: the controls are already disabled and the
// reason already present once it is constructed.
TEST_F(OptionsDialogTest, WhereThePointerIsNotSeenTheScreenEdgeMenuIsOffAndSaysWhy) {
  EXPECT_EQ(options->findChild<QLabel*>("ScreenEdgeUnavailable"), nullptr);
  services.pointerseen = false;
  OptionsDialog dialog(
      window->optionscontext(prompts), [] {}, [] {});
  for (Option option :
       {Option::ScreenEdgeFavorites, Option::ScreenEdgeZone, Option::ScreenEdgeDelay})
    EXPECT_FALSE(dialog.control(option)->isEnabled()) << static_cast<int>(option);
  // Quick expansion does not depend on the pointer, so it must stay usable when the three
  // screen-edge controls are off.
  EXPECT_TRUE(dialog.control(Option::QuickExpansion)->isEnabled());
  const auto* why = dialog.findChild<QLabel*>("ScreenEdgeUnavailable");
  ASSERT_NE(why, nullptr);
  EXPECT_TRUE(why->text().startsWith("The screen-edge menu needs an X11 session"))
      << why->text().toStdString();
  EXPECT_EQ(why->accessibleName(), why->text());
}

TEST_F(OptionsDialogTest, GroupsAreWhitePanelsInALightFrame) {
  options->show();
  // The panel is found as the parent of one of its boxes. Its geometry is relative to its own
  // parent, so using it on the dialog's picture requires the panel to be a direct child of the
  // dialog.
  QWidget* panel = options->control(Option::ActionKeyShift)->parentWidget();
  const QImage shot = options->grab().toImage();
  const QRect place = panel->geometry();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(0x55, 0x55, 0x55)) << "the dialog's frame";
  // One pixel left of the panel and one below it belong to the light frame. QRect's bottom() is
  // the last row inside, so for a panel with top 10 and height 100 it is 109, and row 110 is
  // sampled.
  EXPECT_EQ(shot.pixelColor(place.left() - 1, place.center().y()), QColor(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(shot.pixelColor(place.center().x(), place.bottom() + 1), QColor(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(shot.pixelColor(place.right() - 2, place.top() + 2), QColor(Qt::white));
}

TEST_F(OptionsDialogTest, ChangesAreInForceAtOnceBothWays) {
  int favoritesrebuilt = 0;
  // The counter stands in for the tray's rebuild. A count of exactly 1 further down also shows
  // that the action key, radio and delay changes made before it did not trigger a rebuild.
  program().settings().effects().setfavoritesrebuild([&] { ++favoritesrebuilt; });
  options->show();
  click(button(Option::ActionKeyF7ToF12));
  EXPECT_TRUE(values().boolean(Option::ActionKeyF7ToF12));
  // Choosing one radio button has to update two stored options, since each button of the pair is
  // saved as its own boolean.
  click(button(Option::MenuFixedPosition));
  EXPECT_TRUE(values().boolean(Option::MenuFixedPosition));
  EXPECT_FALSE(values().boolean(Option::MenuFollowsText));
  EXPECT_FALSE(button(Option::MenuFollowsText)->isChecked());
  click(button(Option::MenuFixedPosition));
  EXPECT_TRUE(button(Option::MenuFixedPosition)->isChecked()) << "a click never unticks a radio";
  combo(Option::ScreenEdgeDelay)->setCurrentIndex(4);
  EXPECT_EQ(values().itemindex(Option::ScreenEdgeDelay), 4);
  click(button(Option::FavoritesInTray));
  EXPECT_EQ(favoritesrebuilt, 1) << "the tray's Favorites are rebuilt at once";

  // The option is ticked by default, so the entry must exist before the first click; otherwise its
  // absence afterwards would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(startupentry()));
  click(button(Option::StartWithWindows));
  EXPECT_FALSE(std::filesystem::exists(startupentry())) << "unticked: the entry goes at once";
  click(button(Option::StartWithWindows));
  EXPECT_TRUE(std::filesystem::exists(startupentry()));

  // The main window's switch shows in the hidden box.
  window->togglemonitoring();
  // This is the other direction: the option is changed outside the dialog and the control has to
  // follow, or the box would show a stale state.
  EXPECT_FALSE(button(Option::MonitoringEnabled)->isChecked());
  window->togglemonitoring();
  EXPECT_TRUE(button(Option::MonitoringEnabled)->isChecked());
}

TEST_F(OptionsDialogTest, OkNeedsAnActionKeyAndAHiddenOneCounts) {
  options->show();
  // Shift and Ctrl are the action keys ticked by default, so unticking both leaves none. Ok must
  // then stop before its first effect: no settings file, no program list file and no screen-edge
  // delay.
  click(button(Option::ActionKeyShift));
  click(button(Option::ActionKeyCtrl));
  click(options->suiImageButton3);
  EXPECT_EQ(
      prompts.warnings,
      (std::vector<test::FakePrompts::Shown>{{"Warning!", "Please set at least one Action key"}}));
  EXPECT_TRUE(options->isVisible());
  EXPECT_FALSE(std::filesystem::exists(settingsini()));
  EXPECT_FALSE(std::filesystem::exists(ignorelistdat()));
  EXPECT_TRUE(screenedgedelays.empty());

  // The Space box is hidden and cannot be clicked, so the option is set directly. The check behind
  // Ok has to count it too, or a user with such a file could not close the dialog with Ok.
  program().options().setboolean(Option::ActionKeySpace, true);  // a settings.ini can tick it
  click(options->suiImageButton3);
  // Still the one warning from the first attempt; the second Ok adds none.
  EXPECT_EQ(prompts.warnings.size(), 1u);
  EXPECT_FALSE(options->isVisible());
  EXPECT_NE(filebytes(settingsini()).find("suiCheckBox7.checked=True"), std::string::npos);
  EXPECT_TRUE(program().engine().vk_triggers().test(32)) << "Space is an action key";
}

TEST_F(OptionsDialogTest, OnlyF7ToF12LeavesThemTheOnlyActionKeys) {
  options->show();
  click(button(Option::ActionKeyShift));
  click(button(Option::ActionKeyCtrl));
  click(button(Option::ActionKeyF7ToF12));
  click(options->suiImageButton3);
  EXPECT_TRUE(prompts.warnings.empty());
  // The engine's key set is read after Ok, which is where the ticked options become trigger keys.
  const KeySet& keys = program().engine().vk_triggers();
  // In virtual-key codes F7 to F12 are 118 to 123. The codes that must be absent include 112 and
  // 117, the ends of F1 to F6, and both the general and the left and right codes of Shift and
  // Ctrl, so an off-by-one range or a leftover modifier would show.
  for (int vk = 118; vk <= 123; ++vk) EXPECT_TRUE(keys.test(vk)) << vk;
  for (int vk : {16, 17, 112, 117, 160, 161, 162, 163, 39}) EXPECT_FALSE(keys.test(vk)) << vk;
}

// The picker key field takes the combination pressed; Backspace leaves no
// key; Tab, Escape and Enter keep their meaning in the dialog.
TEST_F(OptionsDialogTest, ThePickerKeyFieldTakesTheCombinationPressed) {
  options->show();
  QWidget* field = options->control(Option::PickerKey);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->accessibleName(), "Search picker key");
  field->setFocus(Qt::TabFocusReason);
  // This local hides the fixture's values(). It is a reference, so each read below sees the option
  // as the last key press left it.
  const Options& values = program().options();
  QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(values.text(Option::PickerKey), "Ctrl+Alt+P");
  QTest::keyClick(field, Qt::Key_F8);
  EXPECT_EQ(values.text(Option::PickerKey), "F8") << "one combination, not a sequence";
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(values.text(Option::PickerKey), "");
  // Tab must leave the field instead of being recorded as a key. Focus lands on the first radio
  // button of the program restrictions, the next stop in the Tab order.
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(options->focusWidget(), options->control(Option::DisableForListed));
  EXPECT_EQ(values.text(Option::PickerKey), "") << "Tab moved on";
  options->reject();
}

TEST_F(OptionsDialogTest, OkWritesBothFilesAndSetsTheScreenEdgeDelay) {
  options->show();
  browse("/usr/bin/mousepad");
  combo(Option::ScreenEdgeDelay)->setCurrentIndex(4);
  click(options->suiImageButton3);
  // Index 4, labelled 2 sec, arrives as 2050. The vector holds one value, so Ok sets the delay
  // once, and changing the list beforehand did not set it.
  EXPECT_EQ(screenedgedelays, std::vector<int>{2050});
  const std::string ini = filebytes(settingsini());
  // One line per option: 19 boxes and radio buttons, five lists, the custom position and the
  // picker key make 26. Adding an option changes this number.
  EXPECT_EQ(std::count(ini.begin(), ini.end(), '='), 26);
  EXPECT_NE(ini.find("suiCheckBox14.checked=False"), std::string::npos) << "Quick expansion";
  EXPECT_GT(ini.find("suiCheckBox15.checked=True"), ini.find("suiCheckBox14.checked"))
      << "Placeholders in Auto Text, after Quick expansion";
  EXPECT_NE(ini.find("PickerKey.text=Ctrl+Alt+Space"), std::string::npos) << "the picker key";
  // The key in the file is spelled "Combobox2" while the control's object name is "ComboBox2", so
  // keys cannot be derived from object names.
  EXPECT_NE(ini.find("Combobox2.itemindex=4"), std::string::npos);
  // The file is loaded into a separate tree, so these checks see what was written and not what the
  // dialog still holds in memory.
  ItemTree saved;
  loadignorelist(saved, ignorelistdat());
  ASSERT_EQ(saved.toplevelcount(), 1u);
  EXPECT_EQ(saved.root().child(0)->data.text, "/usr/bin/mousepad");
  EXPECT_TRUE(saved.root().child(0)->checked());
  EXPECT_TRUE(matched("mousepad"));
}

TEST_F(OptionsDialogTest, AProgramWhoseFileNameIsListedInAnyCaseIsNotAddedAgain) {
  options->show();
  browse("/usr/bin/mousepad");
  // Both the folder and the letter case differ, but the file name compares equal to "mousepad", so
  // no second row appears and the first path is kept.
  browse("/opt/other/MousePad");
  browse("/usr/bin/zed");
  // A null string is what the prompt returns on cancel. The prompt count of four covers the three
  // browse calls and this one: the duplicate was asked for as well, and refused after the answer.
  prompts.answers = {QString()};
  click(options->Label12);  // cancelled
  EXPECT_EQ(prompts.asked, std::vector<QString>(4, QStringLiteral("file Applications (*)")));
  EXPECT_EQ(listed(), (std::vector<std::string>{"/usr/bin/mousepad", "/usr/bin/zed"}));
  EXPECT_TRUE(options->programlist().entry(1)->checked());
  EXPECT_FALSE(matched("zed")) << "matching follows the list on Ok";
  click(options->suiImageButton3);
  EXPECT_TRUE(matched("zed"));
}

TEST_F(OptionsDialogTest, CancelTakesTheListBackFromItsFileOnlyWhenThereIsOne) {
  options->show();
  browse("/usr/bin/zed");
  // Without a file there is nothing to go back to, so Cancel keeps the edited list. It also brings
  // matching in line with that list, which is why "zed" matches without an Ok.
  click(options->suiImageButton2);
  EXPECT_EQ(listed(), std::vector<std::string>{"/usr/bin/zed"}) << "no file yet: the entry stays";
  EXPECT_TRUE(matched("zed")) << "and takes part in matching";

  options->show();
  click(options->suiImageButton3);  // writes ignorelist.dat
  options->show();
  browse("/usr/bin/other");
  // Two kinds of edit are pending now, an added row and a changed tick. Reloading the file has to
  // undo both, and matching must follow the reloaded list.
  options->programlist().setData(options->programlist().index(0), Qt::Unchecked,
                                 Qt::CheckStateRole);
  click(options->suiImageButton2);
  EXPECT_EQ(listed(), std::vector<std::string>{"/usr/bin/zed"});
  EXPECT_TRUE(options->programlist().entry(0)->checked());
  EXPECT_TRUE(matched("zed"));
  EXPECT_FALSE(matched("other"));
}

TEST_F(OptionsDialogTest, AnUntickedProgramLeavesMatchingOnOk) {
  options->show();
  browse("/usr/bin/zed");
  click(options->suiImageButton3);
  // Establishes that the name matched while ticked, so the later false result comes from unticking
  // it.
  ASSERT_TRUE(matched("zed"));
  options->show();
  options->programlist().setData(options->programlist().index(0), Qt::Unchecked,
                                 Qt::CheckStateRole);
  click(options->suiImageButton3);
  EXPECT_FALSE(matched("zed"));
  EXPECT_EQ(listed(), std::vector<std::string>{"/usr/bin/zed"});
}

TEST_F(OptionsDialogTest, StartWithWindowsComesBackOnCancelWhenSettingsAreSaved) {
  options->show();
  // The option starts ticked, so this click unticks it and removes the entry at once. Cancel can
  // restore only from settings.ini, and none has been written yet.
  click(button(Option::StartWithWindows));
  click(options->suiImageButton2);
  EXPECT_FALSE(button(Option::StartWithWindows)->isChecked()) << "no settings.ini: it stays";
  EXPECT_FALSE(std::filesystem::exists(startupentry()));

  options->show();
  click(button(Option::StartWithWindows));
  click(options->suiImageButton3);  // saved ticked
  options->show();
  click(button(Option::StartWithWindows));
  EXPECT_FALSE(std::filesystem::exists(startupentry()));
  // Reloading the saved value must also repeat its side effect. Restoring the tick alone would
  // leave a ticked box with no startup entry.
  click(options->suiImageButton2);
  EXPECT_TRUE(button(Option::StartWithWindows)->isChecked());
  EXPECT_TRUE(std::filesystem::exists(startupentry())) << "written again";
}

TEST_F(OptionsDialogTest, TheMarkerSetsTheCustomPositionThatCancelTakesBack) {
  // Opens the marker, notes where it appeared, moves it and confirms with a click on it. The
  // action is registered before the link is clicked, because that click is what shows the marker.
  // It has run by the time place returns, so callers can read placed on the next line.
  auto place = [this](QPoint to, QPoint* placedat) {
    whenshown([this, to, placedat] {
      *placedat = marker->pos();
      marker->move(to);
      click(marker->Label1);
    });
    click(options->Label16);
  };
  options->show();
  QPoint placed;
  place({300, 200}, &placed);
  EXPECT_EQ(placed, QPoint(1, 1)) << "the marker opens at the stored position";
  EXPECT_EQ(values().text(Option::MenuCustomPosition), "300@200");
  EXPECT_FALSE(values().boolean(Option::MenuFixedPosition)) << "it does not choose Fixed";
  click(options->suiImageButton2);
  EXPECT_EQ(values().text(Option::MenuCustomPosition), "300@200") << "no settings.ini: it stays";

  options->show();
  // Ok stores "300@200" in settings.ini. The next move to "40@50" is therefore undone by Cancel,
  // while the first move above had no file to return to.
  click(options->suiImageButton3);
  options->show();
  place({40, 50}, &placed);
  EXPECT_EQ(placed, QPoint(300, 200));
  EXPECT_EQ(values().text(Option::MenuCustomPosition), "40@50");
  click(options->suiImageButton2);
  EXPECT_EQ(values().text(Option::MenuCustomPosition), "300@200");
}

TEST_F(OptionsDialogTest, ClosingTheMarkerOtherwiseChangesNothing) {
  options->show();
  // Each lambda has its own type, so the unary plus turns both into plain function pointers;
  // without it the braced list would have no common type to loop over.
  for (auto close : {+[](PositionMarker& m) { m.reject(); },
                     +[](PositionMarker& m) { QTest::keyClick(&m, Qt::Key_Escape); }}) {
    whenshown([this, close] {
      // The marker is moved first, so a close that wrongly stored its position would leave
      // "500@400" instead of "1@1".
      marker->move(500, 400);
      close(*marker);
    });
    click(options->Label16);
    EXPECT_EQ(values().text(Option::MenuCustomPosition), "1@1");
  }
}

TEST_F(OptionsDialogTest, AnUnreadablePositionIsReportedAndShowsNoMarker) {
  // The text lacks the "@" separator, so it cannot be read as a position.
  program().options().settext(Option::MenuCustomPosition, "12x40");
  bool shown = false;
  // If the marker did appear, this records it and closes it, so a failing run ends instead of
  // waiting on an open marker. Events are processed after the call to give this action its chance
  // to run before shown is checked.
  whenshown([&] {
    shown = marker->isVisible();
    if (shown) marker->reject();
  });
  options->Label16Click();
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back(), "[EXCEPTION] '12x40' is not a valid position_TForm5");
}

TEST_F(OptionsDialogTest, RemoveSelectedDeletesTheSelectedEntriesOnly) {
  options->show();
  for (const char* path : {"/a/one", "/b/two", "/c/three"}) browse(path);
  // Starts from an empty selection, whatever adding the programs left selected.
  options->vt->selectionModel()->clear();
  click(options->Label7);
  EXPECT_EQ(listed().size(), 3u) << "nothing selected: nothing removed";
  const auto& model = options->programlist();
  // The two rows are not adjacent. Once row 0 is gone, "/c/three" moves from row 2 to row 1, so
  // removal must not rely on row numbers taken beforehand.
  options->vt->selectionModel()->select(model.index(0), QItemSelectionModel::Select);
  options->vt->selectionModel()->select(model.index(2), QItemSelectionModel::Select);
  click(options->Label7);
  EXPECT_EQ(listed(), std::vector<std::string>{"/b/two"});
}

TEST_F(OptionsDialogTest, AFailedWriteIsLoggedAndTheDialogStaysOpen) {
  std::filesystem::create_directories(settingsini());  // settings.ini cannot be replaced
  options->show();
  click(options->suiImageButton3);
  // Ok closes the dialog after its writes succeed, so a failure leaves it open with the user's
  // changes still in view.
  EXPECT_TRUE(options->isVisible());
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("_TForm5"), std::string::npos) << log.lines().back();
  EXPECT_TRUE(screenedgedelays.empty()) << "the steps after the failure are not done";
}

TEST_F(OptionsDialogTest, ActiveProgramsAddsFromTheEditorsMenu) {
  // Window 21 belongs to a known process, so the menu can offer its full path. Being in the
  // taskbar list is what makes the window a candidate.
  services.fake.focus(21, "/usr/bin/mousepad");
  services.taskbar = {21};
  options->show();
  click(options->Label9);
  QMenu& menu = editor->activeprogramsmenu();
  ASSERT_TRUE(menu.isVisible());
  // The menu opens with its top left corner at the link's lower left corner, in global
  // coordinates.
  EXPECT_EQ(menu.pos(), options->Label9->mapToGlobal(QPoint(0, options->Label9->height())));
  ASSERT_EQ(menu.actions().size(), 1);
  menu.actions()[0]->trigger();
  // Triggering an action from code does not close a popup, so the menu is hidden by hand.
  menu.hide();
  EXPECT_EQ(listed(), std::vector<std::string>{"/usr/bin/mousepad"});
}

// Wayland tells no process behind a window: the menu offers app ids, and
// the one picked is listed as it is, which the restrictions then match.
TEST_F(OptionsDialogTest, ActiveProgramsOffersAppIdsWhereNoProcessIsKnown) {
  services.fake.setappid(31, "org.gnome.TextEditor");
  services.fake.setappid(32, kDesktopEntryId);  // this program's own window
  services.fake.setappid(33, "foot");
  services.fake.setappid(34, "");  // a toplevel that names no app
  services.taskbar = {31, 32, 33, 34};
  options->show();
  click(options->Label9);
  QMenu& menu = editor->activeprogramsmenu();
  ASSERT_TRUE(menu.isVisible());
  QStringList captions;
  for (QAction* item : menu.actions()) captions << item->text();
  // Of four windows two remain: the program's own id and the empty one are left out. The order is
  // by name and not by window, since 31 comes before 33 in the taskbar but "foot" is offered
  // first.
  EXPECT_EQ(captions, (QStringList{"foot", "org.gnome.TextEditor"}));
  menu.actions()[0]->trigger();
  menu.hide();
  EXPECT_EQ(listed(), std::vector<std::string>{"foot"});
  click(options->suiImageButton3);
  // An app id is matched without regard to case, as file names are, once Ok has brought the list
  // into matching.
  EXPECT_TRUE(matched("Foot"));
}

TEST_F(OptionsDialogTest, EscapeIsCancelEnterIsOkAndTabFollowsTheGroups) {
  options->show();
  click(options->suiImageButton3);  // settings.ini exists from here on
  options->show();
  click(button(Option::AlwaysShowActionMenu));
  // The key goes to a check box and not to the dialog, so this also covers the key passing up from
  // a focused control.
  QTest::keyClick(options->control(Option::AlwaysShowActionMenu), Qt::Key_Escape);
  EXPECT_FALSE(options->isVisible());
  EXPECT_FALSE(values().boolean(Option::AlwaysShowActionMenu)) << "taken back";

  options->show();
  // Reopening puts the focus back on the first action key, wherever it was when the dialog closed.
  EXPECT_EQ(options->focusWidget(), options->control(Option::ActionKeyShift));
  click(button(Option::AlwaysShowActionMenu));
  // Return on a check box must confirm the dialog without toggling the box; the saved value is
  // still True from the click before it.
  QTest::keyClick(options->control(Option::AlwaysShowActionMenu), Qt::Key_Return);
  EXPECT_FALSE(options->isVisible());
  EXPECT_NE(filebytes(settingsini()).find("suiCheckBox1.checked=True"), std::string::npos);

  options->show();
  // The order runs through the groups from the help image to Cancel and then Ok. Hidden controls,
  // such as the Space and Right arrow boxes, are not stops. Both buttons of a radio pair are
  // listed, as each is a link in the chain.
  const std::vector<QWidget*> expected = {options->Image3,
                                          options->control(Option::ActionKeyShift),
                                          options->control(Option::ActionKeyCtrl),
                                          options->control(Option::ActionKeyF1ToF6),
                                          options->control(Option::ActionKeyF7ToF12),
                                          options->control(Option::TraySingleClick),
                                          options->control(Option::TrayDoubleClick),
                                          options->control(Option::TrayRightClick),
                                          options->control(Option::AlwaysShowActionMenu),
                                          options->control(Option::MenuFollowsText),
                                          options->control(Option::MenuFixedPosition),
                                          options->Label16,
                                          options->control(Option::StartWithWindows),
                                          options->control(Option::SearchAsYouType),
                                          options->control(Option::FavoritesInTray),
                                          options->control(Option::RestoreClipboard),
                                          options->control(Option::ScreenEdgeFavorites),
                                          options->control(Option::ScreenEdgeZone),
                                          options->control(Option::ScreenEdgeDelay),
                                          options->control(Option::QuickExpansion),
                                          options->control(Option::PlaceholdersInAutoText),
                                          options->control(Option::PickerKey),
                                          options->control(Option::DisableForListed),
                                          options->control(Option::EnableOnlyForListed),
                                          options->Label9,
                                          options->Label12,
                                          options->vt,
                                          options->Label7,
                                          options->suiImageButton2,
                                          options->suiImageButton3};
  EXPECT_EQ(tabchain(options->Image3, static_cast<int>(expected.size())), expected);
  click(options->Image3);
  EXPECT_EQ(helprequests, 1);
  options->reject();
}

}  // namespace
}  // namespace wl
