// The main window's editing commands end to end on the recording desktop:
// what the user sees in the views and what the working set holds after.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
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
  // The working set cannot be replaced while a folder holds its name (the
  // tests run as root, whom a read-only folder does not stop).
  std::filesystem::path workingset() const { return folder.settings() / "workingset.dat"; }
  void blockworkingset() {
    std::filesystem::remove(workingset());
    std::filesystem::create_directory(workingset());
  }
  void unblockworkingset() { std::filesystem::remove(workingset()); }
  // The editor of a cell being edited in place in `view`.
  static QLineEdit* celleditor(QAbstractItemView& view) {
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>()) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }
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

// Each command that cannot save says so, names the file and the reason, and
// keeps its change in memory and in force: the views and the trigger index
// follow the tree, and the next save that succeeds writes every change.
TEST(MainWindowCommands, AFailedSaveSaysWhyAndTheNextSaveWritesEveryChange) {
  Window w;
  TriggerIndex& index = w.window.program().triggerindex();
  struct Command {
    const char* name;
    std::function<void()> run;
    std::function<void()> check;
  };
  std::string duplicated;
  std::vector<std::string> deletedtriggers;
  const Command commands[] = {
      {"Duplicate",
       [&] {
         duplicated = w.window.actions().rows().front().record.abb;
         w.window.suiImageButton7Click();
       },
       [&] { EXPECT_EQ(index.lookup(duplicated).size(), 2u) << duplicated; }},
      {"Add Group",
       [&] {
         w.window.Label1Click();
         QTest::keyClick(Window::celleditor(w.window.vtv()), Qt::Key_Escape);
       },
       [&] {
         EXPECT_EQ(w.tree().root().child(w.tree().toplevelcount() - 1)->data.folder, "New Group");
       }},
      {"Delete selected Groups",
       [&] {
         for (const TreeNode* node : w.tree().preorder()) {
           if (node->parent() == w.tree().root().firstchild() && !node->data.abb.empty())
             deletedtriggers.push_back(node->data.abb);
         }
         w.window.Label17Click();
       },
       [&] {
         ASSERT_FALSE(deletedtriggers.empty());
         // The index holds no node that was deleted.
         for (const std::string& trigger : deletedtriggers) {
           for (const auto& found : index.lookup(trigger)) {
             const auto all = w.tree().preorder();
             EXPECT_NE(std::find(all.begin(), all.end(), found.node), all.end()) << trigger;
           }
         }
       }},
  };
  w.blockworkingset();
  for (const Command& command : commands) {
    const qsizetype warnings = w.answers.warnings.size();
    command.run();
    ASSERT_EQ(w.answers.warnings.size(), warnings + 1) << command.name;
    const QString& text = w.answers.warnings.back();
    EXPECT_TRUE(text.contains(QString::fromStdString(w.workingset().string())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Is a directory"))) << text.toStdString();
    command.check();
  }
  ASSERT_TRUE(w.log.lines().size() >= 3u) << "the failures are logged too";

  w.unblockworkingset();
  w.window.Label1Click();
  QTest::keyClick(Window::celleditor(w.window.vtv()), Qt::Key_Escape);
  EXPECT_EQ(w.answers.warnings.size(), 3);
  EXPECT_EQ(w.stored(), encodesetfile(w.tree()));
}

// An in-place edit whose save failed leaves the view ready for the next
// edit, which commits as usual.
TEST(MainWindowCommands, AnInPlaceEditWhoseSaveFailedDoesNotStopLaterEdits) {
  struct Case {
    const char* view;
    void (MainWindow::*edit)();
    std::function<std::string(Window&)> stored;  // what the edit changed
  };
  const Case cases[] = {
      {"rename in the groups tree", &MainWindow::Label18Click,
       [](Window& w) {
         return w.window.groups().nodeof(w.window.vtv().currentIndex())->data.folder;
       }},
      {"trigger in the groups tree", &MainWindow::settriggeringroups,
       [](Window& w) { return w.window.groups().nodeof(w.window.vtv().currentIndex())->data.abb; }},
      {"trigger in the list", &MainWindow::settriggerinlist,
       [](Window& w) {
         return w.window.actions().rowat(w.window.vtv2().currentIndex())->sourcenode->data.abb;
       }},
  };
  for (const Case& c : cases) {
    Window w;
    QAbstractItemView& view = c.edit == &MainWindow::settriggerinlist
                                  ? static_cast<QAbstractItemView&>(w.window.vtv2())
                                  : static_cast<QAbstractItemView&>(w.window.vtv());
    w.blockworkingset();
    (w.window.*c.edit)();
    QLineEdit* first = Window::celleditor(view);
    ASSERT_NE(first, nullptr) << c.view;
    first->setText(QStringLiteral("failed"));
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();  // the view commits after the key
    EXPECT_EQ(w.answers.warnings.size(), 1) << c.view;
    EXPECT_EQ(c.stored(w), "failed") << c.view << ": the change stays in memory";
    EXPECT_EQ(Window::celleditor(view), nullptr) << c.view << ": the editing has ended";

    w.unblockworkingset();
    (w.window.*c.edit)();
    QLineEdit* second = Window::celleditor(view);
    ASSERT_NE(second, nullptr) << c.view;
    second->setText(QStringLiteral("later"));
    QTest::keyClick(second, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(c.stored(w), "later") << c.view;
    EXPECT_EQ(w.answers.warnings.size(), 1) << c.view;
    EXPECT_EQ(w.stored(), encodesetfile(w.tree())) << c.view;
  }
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
