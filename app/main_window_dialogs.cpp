// The main window's side of the item editor and the options dialog: what
// they need of the program, and the commands that open the editor.

#include "app/about_box.h"
#include "app/main_window.h"
#include "ui/position_marker.h"
#include "ui/qt_text.h"
#include "ui/transient_window.h"

namespace wl {

ItemEditorContext MainWindow::editorcontext(UserPrompts& prompts) {
  return {program_.tree(),
          [this] { program_.workingset().savetree(program_.tree(), program_.triggerindex()); },
          program_.workingset().workingsetpath(),
          [this] { return program_.activeprograms(); },
          [this] { help(); },
          [this](const std::string& message) { log_.add(message, "TForm2"); },
          prompts};
}

OptionsContext MainWindow::optionscontext(UserPrompts& prompts) {
  return {program_.settings(),
          [this] { program_.setvk_triggers(); },
          {},  // the screen-edge watcher reads the delay from the options each time
          [this] { help(); },
          [this](const std::string& message) { log_.add(message, "TForm5"); },
          prompts};
}

void MainWindow::connectitemeditor() {
  connect(commands_->addnew, &QPushButton::clicked, this, [this] { suiImageButton2Click(); });
  connect(commands_->edit, &QPushButton::clicked, this, [this] { suiImageButton3Click(); });
  // A double click on a row's content goes through the list's own handler.
}

void MainWindow::connectdialogs() {
  // No dialog gets a task-bar button of its own.
  for (QWidget* dialog : std::initializer_list<QWidget*>{windows_.editor, windows_.about,
                                                         windows_.options, windows_.marker}) {
    if (dialog != nullptr) keeptransientfor(*dialog, *this);
  }
  if (windows_.editor != nullptr) {
    windows_.editor->setmainwindow(this);
    windows_.editor->setoptionsdialog(windows_.options);
    // A file dropped on the list: a new action of the focused group.
    opendroppedfile = [this](TreeNode& group, char kind, const std::string& path) {
      windows_.editor->showfordroppedfile(group, kind, qtext(path));
    };
  }
  if (windows_.options != nullptr) {
    windows_.options->setitemeditor(windows_.editor);
    windows_.options->setmarker(windows_.marker);
  }
}

void MainWindow::suiImageButton2Click() {
  TreeNode* group = groupsmodel_->nodeof(vtv_->currentIndex());
  if (windows_.editor == nullptr || group == nullptr || !vtv_->selectionModel()->hasSelection())
    return;
  windows_.editor->centreonmainwindow();
  windows_.editor->preparenew(*group);
  windows_.editor->exec();
}

void MainWindow::suiImageButton3Click() {
  if (windows_.editor == nullptr) return;
  windows_.editor->centreonmainwindow();
  const QModelIndex focused = vtv2_->currentIndex();
  if (!focused.isValid() || !vtv2_->selectionModel()->hasSelection()) return;
  TreeNode* action = actionsmodel_->rows()[static_cast<std::size_t>(focused.row())].sourcenode;
  if (action == nullptr) return;
  windows_.editor->prepareedit(*action);
  windows_.editor->exec();
}

}  // namespace wl
