// The main window's side of the item editor and the options dialog: what
// they need of the program, and how they stand to the main window.

#include "app/about_box.h"
#include "app/main_window.h"
#include "ui/position_marker.h"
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
          prompts,
          program_.services().seespointer()
              ? std::string()
              : std::string("The screen-edge menu needs an X11 session: on Wayland no program "
                            "sees the mouse outside its own windows. Use the tray's Favorites or "
                            "the search picker instead.")};
}

void MainWindow::connectdialogs() {
  // No dialog gets a task-bar button of its own.
  for (QWidget* dialog : std::initializer_list<QWidget*>{windows_.editor, windows_.about,
                                                         windows_.options, windows_.marker}) {
    if (dialog != nullptr) keeptransientfor(*dialog, *this);
  }
  // "Add new", "Edit" and a file dropped on the list open the editor.
  library_->seteditor(windows_.editor);
  if (windows_.editor != nullptr) {
    windows_.editor->setmainwindow(this);
    windows_.editor->setoptionsdialog(windows_.options);
  }
  if (windows_.options != nullptr) {
    windows_.options->setitemeditor(windows_.editor);
    windows_.options->setmarker(windows_.marker);
  }
}

}  // namespace wl
