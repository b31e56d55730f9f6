// The main window's editing commands end to end on the recording desktop:
// what the user sees in the views and what the working set holds after.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "app/main_window.h"
#include "library/set_file.h"
#include "tests/gui/fake_desktop_services.h"
#include "tests/gui/program_folder.h"

namespace wl {
namespace {

// Answers the commands' questions as a test says.
struct Answers : CommandPrompts {
  bool yes = true;
  QString file;
  QStringList warnings;
  int questions = 0;
  bool confirm(QWidget*, const QString&) override {
    ++questions;
    return yes;
  }
  std::optional<QString> savesetfile(QWidget*, const QString&) override { return chosen(); }
  std::optional<QString> opensetfile(QWidget*, const QString&) override { return chosen(); }
  void warning(QWidget*, const QString&, const QString& text) override { warnings << text; }
  std::optional<QString> choosefolder(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> choosefile(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> chosen() const {
    return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
  }
};

struct Window {
  test::ProgramFolder folder{"default_set.wls", "wlk.dat", "wlm.dat"};
  ExceptionLog log;
  test::FakeDesktopServices services;
  Answers answers;
  MainWindow window{folder.path(), services, log};
  Window() {
    window.setcommandprompts(answers);
    window.FormCreate();
    window.show();
  }
  ItemTree& tree() { return window.program().tree(); }
  // The working set as a later start would read it.
  Bytes stored() {
    ItemTree reread;
    window.program().workingset().load(reread, index);
    return encodesetfile(reread);
  }
  TriggerIndex index;
};

TEST(MainWindowCommands, AddGroupIsCommittedAtOnceEvenWhenEditingIsCancelled) {
  Window w;
  const std::size_t before = w.tree().toplevelcount();
  w.window.Label1Click();
  // The name is being edited in place; Escape cancels the editing.
  auto* editor = w.window.vtv().viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "New Group");
  QTest::keyClick(editor, Qt::Key_Escape);
  ASSERT_EQ(w.tree().toplevelcount(), before + 1);
  EXPECT_EQ(w.tree().root().child(before)->data.folder, "New Group");
  EXPECT_EQ(w.stored(), encodesetfile(w.tree()));
  // The group selected before stays selected beside the new one.
  EXPECT_EQ(w.window.vtv().selectionModel()->selectedRows().size(), 2);
}

TEST(MainWindowCommands, DeletingFromShowAllShowsAllThatRemains) {
  Window w;
  w.window.suiImageButton1Click();
  const int all = w.window.actions().rowCount();
  ASSERT_GE(all, 3);
  auto* selection = w.window.vtv2().selectionModel();
  selection->setCurrentIndex(w.window.actions().index(0, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  selection->select(w.window.actions().index(2, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  w.window.suiImageButton5Click();
  EXPECT_EQ(w.answers.questions, 1);
  EXPECT_EQ(w.window.actions().rowCount(), all - 2);
  EXPECT_TRUE(w.window.actions().listshowsall());
  EXPECT_FALSE(w.window.vtv().selectionModel()->hasSelection());
  EXPECT_EQ(w.stored(), encodesetfile(w.tree()));
}

TEST(MainWindowCommands, CancelledDeleteChangesNothing) {
  Window w;
  w.answers.yes = false;
  const Bytes before = encodesetfile(w.tree());
  w.window.Label17Click();
  w.window.suiImageButton5Click();
  EXPECT_EQ(w.answers.questions, 2);
  EXPECT_EQ(encodesetfile(w.tree()), before);
}

TEST(MainWindowCommands, AFailedLoadKeepsTreeListAndWorkingSetAndSaysWhy) {
  Window w;
  const Bytes before = encodesetfile(w.tree());
  const Bytes storedbefore = w.stored();
  const int rows = w.window.actions().rowCount();
  const auto damaged = w.folder.path() / "damaged.wls";
  std::ofstream(damaged) << "not a set file at all";
  w.answers.file = QString::fromStdString(damaged.string());
  w.window.Replacecurrentset1Click();
  w.window.Apendtocurrentset1Click();
  EXPECT_EQ(encodesetfile(w.tree()), before);
  EXPECT_EQ(w.stored(), storedbefore);
  EXPECT_EQ(w.window.actions().rowCount(), rows);
  ASSERT_EQ(w.answers.warnings.size(), 2);
  EXPECT_TRUE(w.answers.warnings[0].contains(QString::fromStdString(damaged.string())));
  EXPECT_EQ(w.log.lines().size() >= 2, true);
}

TEST(MainWindowCommands, ExportThenReplaceGivesTheSameSetAndShowsTheFirstGroup) {
  Window w;
  const auto file = w.folder.path() / "export.wls";
  w.answers.file = QString::fromStdString(file.string());
  w.window.Label3Click();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const Bytes exported = encodesetfile(w.tree());
  w.window.Label1Click();  // a change, undone by the replace
  w.window.Replacecurrentset1Click();
  EXPECT_EQ(encodesetfile(w.tree()), exported);
  EXPECT_EQ(w.stored(), exported);
  EXPECT_EQ(w.window.groups().nodeof(w.window.vtv().currentIndex()), w.tree().root().firstchild());
}

}  // namespace
}  // namespace wl
