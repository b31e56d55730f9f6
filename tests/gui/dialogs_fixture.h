#pragma once
// The program with its windows on the recording desktop, the way main()
// makes them, with the message boxes and choosers answered by the test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "tests/gui/fake_backend.h"
#include "tests/gui/program_folder.h"
#include "ui/item_editor.h"
#include "ui/options_dialog.h"
#include "ui/position_marker.h"
#include "ui/user_prompts.h"

namespace wl::test {

class FakePrompts : public UserPrompts {
 public:
  struct Shown {
    QString title;
    QString text;
    bool operator==(const Shown&) const = default;
  };
  void warning(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<QString> choosefolder(QWidget* parent, const QString& title) override;
  std::optional<QString> choosefile(QWidget* parent, const QString& filter) override;

  std::vector<Shown> warnings;
  std::vector<QString> asked;  // "folder TITLE" or "file FILTER", in order
  // The choosers' next answers; an empty one, or none left: cancelled.
  std::deque<QString> answers;

 private:
  std::optional<QString> nextanswer();
};

class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest();
  ~DialogsTest() override;

  Program& program() { return window->program(); }
  // The first group of the default set, focused at start.
  TreeNode& firstgroup() { return *program().tree().root().firstchild(); }
  // The working set as the next start reads it.
  std::vector<mynode> savedactions(std::size_t group);
  // The four dialogs with a name for failure messages.
  std::vector<std::pair<QWidget*, const char*>> dialogs() const {
    return {{about.get(), "About"},
            {editor.get(), "item editor"},
            {options.get(), "options"},
            {marker.get(), "marker"}};
  }
  std::filesystem::path workingsetfile() const { return folder.settings() / "workingset.dat"; }
  std::string filebytes(const std::filesystem::path& file) const;
  // Runs `step` once the next modal dialog runs; it must close it.
  static void whenshown(std::function<void()> step);
  // The controls that Tab visits from `first` on, as many as `count`.
  static std::vector<QWidget*> tabchain(QWidget* first, int count);
  static void click(QAbstractButton* button);

  ProgramFolder folder;
  ExceptionLog log;
  FakeBackend services{folder};
  FakePrompts prompts;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<ItemEditor> editor;
  std::unique_ptr<AboutBox> about;
  std::unique_ptr<OptionsDialog> options;
  std::unique_ptr<PositionMarker> marker;
  int helprequests = 0;
  std::vector<int> screenedgedelays;  // what Ok set the screen-edge delay to
};

}  // namespace wl::test
