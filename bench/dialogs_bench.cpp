// The item editor with 10,000 actions in the focused group (every one of them
// in the actions list that a commit refills):
//
//   BM_addnew_to_editor_shown  from "Add new" to the editor exposed and painted
//   BM_ok_to_trigger_usable    from Ok to the new trigger in the trigger index
//                              (checks, the new node, the working set written,
//                              the index rebuilt, the list refilled)
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise
// (bench/measure_dialogs.sh also runs it on the test desktop's X server).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>
#include <memory>

#include "app/main_window.h"
#include "tests/gui/fake_backend.h"
#include "tests/gui/program_folder.h"
#include "ui/item_editor.h"

namespace wl {
namespace {

constexpr int kActionCount = 10000;

class TenThousandActions {
 public:
  TenThousandActions() {
    window_ = std::make_unique<MainWindow>(folder_.folders(), services_, log_);
    window_->FormCreate();
    editor_ = std::make_unique<ItemEditor>(window_->editorcontext());
    window_->setwindows({editor_.get(), nullptr, nullptr, nullptr});
    Program& program = window_->program();
    group_ = program.tree().root().firstchild();
    for (int i = 0; i < kActionCount; ++i) {
      const std::string number = std::to_string(i);
      program.tree().addabbr(*group_, "", "w" + number, "Some stored text, action " + number,
                             "Action " + number, "0", "", std::string(kFreshFlags));
    }
    program.workingset().savetree(program.tree(), program.triggerindex());
    window_->show();
    settle();
  }

  ItemEditor& editor() { return *editor_; }
  TreeNode& group() { return *group_; }
  Program& program() { return window_->program(); }

  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  void waitexposed(bool exposed) {
    while (editor_->windowHandle() == nullptr || editor_->windowHandle()->isExposed() != exposed)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }

 private:
  test::ProgramFolder folder_;
  ExceptionLog log_;
  test::FakeBackend services_{folder_};
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ItemEditor> editor_;
  TreeNode* group_ = nullptr;
};

// Made on first use, gone before the application object.
std::unique_ptr<TenThousandActions> instance;
TenThousandActions& actions() {
  if (!instance) instance = std::make_unique<TenThousandActions>();
  return *instance;
}

void BM_addnew_to_editor_shown(benchmark::State& state) {
  TenThousandActions& program = actions();
  ItemEditor& editor = program.editor();
  for (auto _ : state) {
    // The steps of "Add new" up to the event loop of the modal dialog.
    editor.centreonmainwindow();
    editor.preparenew(program.group());
    editor.show();
    program.waitexposed(true);
    QApplication::processEvents();  // the first paint
    state.PauseTiming();
    editor.hide();
    program.waitexposed(false);
    TenThousandActions::settle();
    state.ResumeTiming();
  }
}

void BM_ok_to_trigger_usable(benchmark::State& state) {
  TenThousandActions& program = actions();
  ItemEditor& editor = program.editor();
  int added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString trigger = QStringLiteral("new%1").arg(added++);
    editor.preparenew(program.group());
    editor.suiEdit1->setText(QStringLiteral("Measured"));
    editor.suiEdit2->setText(trigger);
    editor.suiMemo1->setPlainText(QStringLiteral("measured text"));
    editor.show();
    program.waitexposed(true);
    state.ResumeTiming();
    editor.suiImageButton3Click();
    const auto found = program.program().triggerindex().lookup(trigger.toStdString());
    state.PauseTiming();
    if (found.size() != 1) state.SkipWithError("the new trigger is not in the index");
    program.waitexposed(false);
    TenThousandActions::settle();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_addnew_to_editor_shown)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(BM_ok_to_trigger_usable)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wl::instance.reset();
  return 0;
}
