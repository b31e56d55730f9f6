// The main window's editing commands: groups and actions added, renamed,
// deleted, duplicated, performed, moved by drag and drop, files dropped on
// the list, the list filled, searched and sorted, sets exported and loaded.
// Every change of the tree ends in the commit.

#include <QHeaderView>
#include <QMenu>
#include <unordered_set>

#include "app/main_window.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "resources/pictures.h"
#include "ui/action_fields.h"
#include "ui/list_selection.h"
#include "ui/qt_text.h"
#include "ui/set_transfer.h"
#include "ui/tree_commands.h"

namespace wl {

// Saves the tree after a change and keeps the trigger index in step with it. It catches a failed
// save itself, so callers carry on with their remaining steps and need no error handling of their
// own.
void MainWindow::commit() {
  try {
    program_.workingset().savetree(program_.tree(), program_.triggerindex());
    unsaved_ = false;
  } catch (const std::exception& error) {
    // The change stays in memory and in force: matching and the list follow
    // the tree (the index must not keep deleted nodes), and the next commit
    // that can write saves it. Nothing is raised: an in-place edit ends here,
    // and an edit whose commit raised would leave its view unable to commit
    // another.
    program_.triggerindex().fillavailable(program_.tree());
    // Refilling the list after the index keeps both views of the tree in agreement before the
    // warning box opens and lets other events run.
    vtvClick();
    tellunsaved(error);
  }
}

// The flag, the reason and the log entry are set before the check for an open box, so a second
// failure during the warning still records the newest reason but opens no second box.
void MainWindow::tellunsaved(const std::exception& error) {
  unsaved_ = true;
  unsavedreason_ = error.what();
  log_.add(error.what(), "TForm1");
  // A box already open for the same trouble is enough: its taking the focus
  // may end an in-place edit, whose commit fails again.
  if (tellingunsaved_) return;
  // The warning runs its own event loop, in which another commit can fail and come back here. The
  // flag is held just as long as the box is open.
  tellingunsaved_ = true;
  prompts_->warning(this, QStringLiteral("Warning!"),
                    qtext(unsavedworkingsettext(program_.workingset().workingsetpath(),
                                                error.what(), kChangeKept)));
  tellingunsaved_ = false;
}

// Retries the write only when an earlier save failed; with nothing pending it answers true at
// once. A failed retry is logged without a box and gives false, so the caller decides whether to
// ask the user. The change stays pending for a later try.
bool MainWindow::saveunsaved() {
  if (!unsaved_) return true;
  try {
    program_.workingset().write(program_.tree());
    unsaved_ = false;
  } catch (const std::exception& error) {
    unsavedreason_ = error.what();
    log_.add(error.what(), "TForm1");
  }
  return !unsaved_;
}

// `checktrigger`: a warning for each character no trigger may hold.
bool MainWindow::triggerpasses(const std::string& trigger) {
  // The text is counted as UTF-32, so a character outside the basic plane counts once and not as
  // two surrogates. With two offending characters the loop below shows two boxes and the answer is
  // false.
  const std::size_t offending = offendingcharacters(qtext(trigger).toStdU32String());
  for (std::size_t i = 0; i < offending; ++i)
    prompts_->warning(this, QStringLiteral("Warning"), qtext(kTriggerWarning));
  return offending == 0;
}

// Qt returns selected rows in no promised order, so the nodes are first gathered in a set and then
// picked out by walking the tree.
std::vector<TreeNode*> MainWindow::selectedgroups() {
  std::unordered_set<TreeNode*> groups;
  for (const QModelIndex& row : vtv_->selectionModel()->selectedRows())
    groups.insert(groupsmodel_->nodeof(row));
  // In tree order, as the user sees them.
  std::vector<TreeNode*> ordered;
  forEachBelow(program_.tree().root(), [&](TreeNode& node) {
    if (groups.contains(&node)) ordered.push_back(&node);
    // Answers false as soon as every selected group has been found, so the rest of the tree need
    // not be visited. With two groups selected that is at the second match.
    return ordered.size() < groups.size();
  });
  return ordered;
}

// Row numbers in ascending order, whatever order they were selected in: rows picked as 5, then 2
// come back as 2, 5. The drop code relies on this when it takes the group of the last row.
std::vector<int> MainWindow::selectedrows() const {
  std::vector<int> rows;
  for (const QModelIndex& row : vtv2_->selectionModel()->selectedRows()) rows.push_back(row.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Opens the rows again from the flag each node keeps, since the view's own expansion does not have
// to outlive a reshape of the model. The handlers set in connectcommands keep that flag current.
void MainWindow::restoreexpanded() {
  forEachBelow(program_.tree().root(), [this](TreeNode& node) {
    if (isgrouprow(node) && node.expanded) vtv_->setExpanded(groupsmodel_->indexof(&node), true);
    return true;
  });
}

// Runs a structural change of the tree through the groups model, then puts back the expansion and
// selects the given groups. Those groups must still exist after the change.
void MainWindow::reshapegroups(const std::function<void()>& change,
                               const std::vector<TreeNode*>& select) {
  // The selection model is silent until this method returns, so no group fill runs on a
  // half-changed tree. Callers therefore call vtvClick themselves afterwards.
  const QSignalBlocker quiet(vtv_->selectionModel());
  groupsmodel_->reshape(change);
  restoreexpanded();
  // Each group is added to the selection, and the last one becomes the current row.
  for (TreeNode* group : select) selectgroup(group, true);
}

// Makes the group the current row, and either replaces the selection or adds to it. Without a
// valid row for the group nothing changes, so a caller whose group was deleted can pass null.
void MainWindow::selectgroup(TreeNode* group, bool keepselection) {
  const QModelIndex index = groupsmodel_->indexof(group);
  if (!index.isValid()) return;
  auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
  if (!keepselection) flags |= QItemSelectionModel::Clear;
  vtv_->selectionModel()->setCurrentIndex(index, flags);
}

// Add Group and Add Subgroup: the new group alone is selected and focused,
// so that a Delete right after never takes the groups selected before.
void MainWindow::addgroupunder(TreeNode& parent) {
  TreeNode* added = groupsmodel_->addgroup(parent);
  // The root has no parent and no row of its own, so only a real group is opened to show its new
  // subgroup.
  if (parent.parent() != nullptr) {
    parent.expanded = true;
    vtv_->expand(groupsmodel_->indexof(&parent));
  }
  selectgroup(added);  // runs the group fill
  enablebuttons();
  vtv_->setFocus();
  vtv_->edit(groupsmodel_->indexof(added));
  // Saved while the name is still being edited, so the new group is kept even if the user abandons
  // the edit.
  commit();
}

void MainWindow::Label1Click() {
  addgroupunder(program_.tree().root());
}

void MainWindow::Label2Click() {
  TreeNode* focused = groupsmodel_->nodeof(vtv_->currentIndex());
  // A current row alone is not enough: it can remain after its selection was taken away, for
  // example with Ctrl+click, and then no parent is visibly chosen.
  if (focused == nullptr || !vtv_->selectionModel()->hasSelection()) return;
  addgroupunder(*focused);
}

void MainWindow::Label18Click() {
  vtv_->editcell(GroupsModel::GroupColumn);
}

void MainWindow::settriggeringroups() {
  vtv_->editcell(GroupsModel::TriggerColumn);
}

void MainWindow::settriggerinlist() {
  vtv2_->editcell(ActionsModel::TriggerColumn);
}

// Deletes the selected groups after a confirmation. The list drops its rows before the nodes go,
// because those rows point at nodes that are about to be deleted.
void MainWindow::Label17Click() {
  if (!vtv_->currentIndex().isValid() || !vtv_->selectionModel()->hasSelection()) return;
  if (!prompts_->confirm(this, QStringLiteral("Delete selected Groups?"))) return;
  const std::vector<TreeNode*> groups = selectedgroups();
  actionsmodel_->forgettree();
  reshapegroups([&] { deletegroups(program_.tree(), groups); }, {});
  if (TreeNode* first = groupchild(program_.tree().root(), 0)) selectgroup(first);
  // Called explicitly because with no group left there is nothing to select, and the list must
  // still be refreshed.
  vtvClick();
  enablebuttons();
  commit();
}

// Deletes the selected rows' actions, then shows the group of the last listed row again, or the
// full list if that was showing before.
void MainWindow::suiImageButton5Click() {
  if (!vtv2_->currentIndex().isValid() || !vtv2_->selectionModel()->hasSelection()) return;
  if (!prompts_->confirm(this, QStringLiteral("Delete selected Actions ?"))) return;
  // Read before anything changes, since the group fill below replaces the full list.
  const bool showedall = actionsmodel_->listshowsall();
  // The valid current row checked above guarantees at least one row, so back() has something to
  // return. The parent must be read now, while the node still exists.
  TreeNode* lastgroup = actionsmodel_->rows().back().sourcenode->parent();
  std::vector<TreeNode*> doomed;
  for (int row : selectedrows())
    doomed.push_back(actionsmodel_->rows()[static_cast<std::size_t>(row)].sourcenode);
  // A row may be a group whose name was emptied: the last row's group can go with it.
  if (deletedwith(*lastgroup, doomed)) lastgroup = nullptr;
  vtv_->selectionModel()->clear();
  actionsmodel_->forgettree();
  reshapegroups([&] { deleteactions(program_.tree(), doomed); }, {});
  selectgroup(lastgroup);
  vtvClick();
  commit();
  // Comes after the commit, because a failed commit refills the list from the group and would undo
  // "Show all".
  if (showedall) suiImageButton1Click();
}

void MainWindow::suiImageButton7Click() {
  const QModelIndex focused = vtv2_->currentIndex();
  ActionRow* row = actionsmodel_->rowat(focused);
  if (row == nullptr || !vtv2_->selectionModel()->hasSelection()) return;
  // A copy, not the pointer: inserting a row can move the stored rows and leave the pointer
  // dangling.
  const ActionRow original = *row;
  TreeNode* copy = duplicateaction(program_.tree(), original);
  actionsmodel_->insertrow(focused.row(), {original.record, copy});
  // The index is a plain value and keeps its old row number after the insertion: with row 4
  // focused, row 5 is selected next.
  vtv2_->selectionModel()->setCurrentIndex(
      actionsmodel_->index(focused.row() + 1, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The working set and the index, without refilling the list.
  try {
    program_.workingset().write(program_.tree());
    unsaved_ = false;
  } catch (const std::exception& error) {
    tellunsaved(error);  // the copy is kept, as after any failed commit
  }
  // Runs whether or not the write succeeded, so the index covers the copy in both cases.
  program_.triggerindex().fillavailable(program_.tree());
}

// Performs the focused row only, even when several are selected. Kind '0' puts its text on the
// clipboard, kinds '1' to '3' go to the engine, and other kinds do nothing.
void MainWindow::suiImageButton6Click() {
  ActionRow* row = actionsmodel_->rowat(vtv2_->currentIndex());
  if (row == nullptr || !vtv2_->selectionModel()->hasSelection()) return;
  const char kind = actionkind(row->record);
  if (kind == '0') {
    program_.desktop().clipboard.settext(row->record.text);
  } else if (kind == '1' || kind == '2' || kind == '3') {
    program_.engine().doaction(*row->sourcenode, Sender::listexecute);
  }
}

// Runs a fill and settles the list's selection afterwards. The old selection and source are
// recorded first, because the fill replaces the rows they describe.
void MainWindow::filllist(const std::function<void()>& fill) {
  const ActionsModel::Source before = actionsmodel_->source();
  const KeptSelection kept = keepselection(*vtv2_->selectionModel(), *actionsmodel_);
  fill();
  QItemSelectionModel& selection = *vtv2_->selectionModel();
  // The old selection returns only if the list still shows the same source. Otherwise, or if it
  // cannot be restored, the first row is selected; an empty list has no valid first index and
  // stays without a selection.
  if (actionsmodel_->source() == before && restoreselection(selection, *actionsmodel_, kept)) {
    vtv2_->scrollTo(selection.currentIndex());
    return;
  }
  const QModelIndex first = actionsmodel_->index(0, 0);
  if (first.isValid())
    selection.setCurrentIndex(first,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// After "Show all" and a search: no group is selected, and the search box
// has the keyboard with the caret at its end.
void MainWindow::showlistfill() {
  {
    // Clearing the groups' selection would otherwise run the group fill and replace the list that
    // was just filled.
    const QSignalBlocker quiet(vtv_->selectionModel());
    vtv_->selectionModel()->clear();
  }
  commands_->FlatEdit1->setFocus();
  // The false argument moves the caret without marking text, so the next key adds to the search
  // text and does not overwrite it.
  commands_->FlatEdit1->end(false);
  enablebuttons();
}

void MainWindow::suiImageButton1Click() {
  filllist([this] { actionsmodel_->fillall(program_.tree()); });
  showlistfill();
}

void MainWindow::suiImageButton4Click() {
  filllist([this] { actionsmodel_->search(program_.tree(), commands_->FlatEdit1->text()); });
  showlistfill();
}

// The model sorts the rows; the header arrow is set by hand and points the same way for each
// column.
void MainWindow::vtv2HeaderClick(int column) {
  actionsmodel_->sortbycolumn(column);
  vtv2_->header()->setSortIndicatorShown(true);
  vtv2_->header()->setSortIndicator(column, Qt::DescendingOrder);
}

// Handles both kinds of drop on the groups tree: a drag from the tree itself moves the selected
// groups, and a drag from elsewhere moves the actions selected in the list.
void MainWindow::dropongroups(QObject* source, const QModelIndex& target, DropPlace place) {
  TreeNode* group = groupsmodel_->nodeof(target);
  if (group == nullptr || place == DropPlace::Nowhere) return;
  const bool showedall = actionsmodel_->listshowsall();
  if (source == vtv_) {
    const std::vector<TreeNode*> moving = selectedgroups();
    const GroupDrop where = place == DropPlace::Above   ? GroupDrop::Above
                            : place == DropPlace::Below ? GroupDrop::Below
                                                        : GroupDrop::Onto;
    // A refused move leaves before the tree, the selection or the saved set is touched.
    if (!canmovegroups(moving, *group, where)) return;
    // Set before the reshape, which opens rows from this flag, so the groups just dropped are
    // visible inside their new parent.
    if (place == DropPlace::Onto) group->expanded = true;
    reshapegroups([&] { movegroups(program_.tree(), moving, *group, where); }, moving);
    vtvClick();
  } else {
    std::vector<TreeNode*> moving;
    TreeNode* lastgroup = nullptr;
    for (int row : selectedrows()) {
      TreeNode* action = actionsmodel_->rows()[static_cast<std::size_t>(row)].sourcenode;
      // Taken before the move, while the parent is still the old group. The last selected row
      // wins: with rows 1 and 3 selected, the group of row 3 is shown afterwards.
      lastgroup = action->parent();
      moving.push_back(action);
    }
    vtv_->selectionModel()->clear();
    reshapegroups([&] { moveactions(program_.tree(), moving, *group); }, {});
    selectgroup(lastgroup);
    vtvClick();
  }
  commit();
  if (showedall) suiImageButton1Click();
}

// Accepts a drop only while exactly one group is selected, and uses only the first file: of three
// dropped files the other two are ignored.
void MainWindow::filesdropped(const QList<QUrl>& files) {
  TreeNode* group = groupsmodel_->nodeof(vtv_->currentIndex());
  if (group == nullptr || vtv_->selectionModel()->selectedRows().size() != 1 || files.isEmpty())
    return;
  const std::string path = resolvedroppedpath(files.front().toLocalFile().toStdString());
  if (path.empty() || !opendroppedfile) return;
  opendroppedfile(*group, droppedkind(path), path);
}

// Exports the tree as it stands in memory, so changes that could not yet be saved are included. A
// cancelled file dialog ends the command silently.
void MainWindow::Label3Click() {
  const auto file =
      prompts_->savesetfile(this, QString::fromStdString(program_.settingsfolder().string()));
  if (!file) return;
  try {
    savetreeviewtofile(program_.tree(), file->toStdString());
  } catch (const std::exception& error) {
    log_.add(error.what(), "TForm1");
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the file name
    // is not taken for the second place.
    prompts_->warning(this, QStringLiteral("Warning!"),
                      QStringLiteral("The set could not be exported to \"%1\".\n%2")
                          .arg(*file, QString::fromUtf8(error.what())));
  }
}

// The menu helper accepts only commands without parameters, so the two ways of loading a set each
// have a small wrapper.
void MainWindow::Replacecurrentset1Click() {
  loadset(false);
}

void MainWindow::Apendtocurrentset1Click() {
  loadset(true);
}

// Replaces the tree's content with a set file or appends to it. The file is read completely before
// the tree is touched, so an unreadable file changes nothing.
void MainWindow::loadset(bool append) {
  const auto file =
      prompts_->opensetfile(this, QString::fromStdString(program_.settingsfolder().string()));
  if (!file) return;
  Bytes set;
  try {
    set = readsetfile(file->toStdString());
  } catch (const std::exception& error) {
    // The tree, the list and the working set stay as they were.
    log_.add(error.what(), "TForm1");
    prompts_->warning(this, QStringLiteral("Warning!"),
                      QStringLiteral("The set file \"%1\" could not be loaded.\n%2")
                          .arg(*file, QString::fromUtf8(error.what())));
    return;
  }
  // The rows refer to nodes that a replace deletes: the list lets go first.
  actionsmodel_->forgettree();
  reshapegroups(
      [&] {
        if (append) {
          appendsetfrom(program_.tree(), set);
        } else {
          replacesetfrom(program_.tree(), set);
        }
        program_.tree().clearselection();
      },
      {});
  // The index is rebuilt before the list is refilled, so it already matches the loaded tree when
  // the steps below run.
  program_.triggerindex().fillavailable(program_.tree());
  // The first top-level group is selected after an append as well as after a replace.
  if (TreeNode* first = groupchild(program_.tree().root(), 0)) selectgroup(first);
  vtvClick();
  enablebuttons();
  commit();
}

void MainWindow::buildcontextmenus() {
  // The command pointer is captured by value because the connection outlives this call. The entry
  // is returned so that the caller can give it an icon.
  auto add = [this](QMenu& menu, const char* caption, void (MainWindow::*command)()) {
    QAction* entry = menu.addAction(QString::fromLatin1(caption));
    connect(entry, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return entry;
  };
  add(groupsmenu_, "Add Group", &MainWindow::Label1Click);
  add(groupsmenu_, "Add SubGroup", &MainWindow::Label2Click);
  // The key names in these captions are plain text and set no shortcut; the tree view's own rename
  // and delete callbacks run the same commands.
  add(groupsmenu_, "Rename     (F2)", &MainWindow::Label18Click);
  add(groupsmenu_, "Set trigger", &MainWindow::settriggeringroups);
  add(groupsmenu_, "Delete       (Del)", &MainWindow::Label17Click);
  add(actionsmenu_, "Set trigger", &MainWindow::settriggerinlist);
  add(actionsmenu_, "Delete     (del)", &MainWindow::suiImageButton5Click);
  add(actionsmenu_, "Duplicate item", &MainWindow::suiImageButton7Click);
  QAction* edit = actionsmenu_.addAction(QStringLiteral("Edit item"));
  // Clicking the button keeps one path for editing, and a disabled button makes the menu entry do
  // nothing.
  connect(edit, &QAction::triggered, this, [this] { commands_->edit->click(); });
  add(loadsetmenu_, "Replace current set", &MainWindow::Replacecurrentset1Click)
      ->setIcon(programpicture(kFolderPicture));
  add(loadsetmenu_, "Append to current set", &MainWindow::Apendtocurrentset1Click)
      ->setIcon(programpicture(kAutoTextPicture));
}

// Wires buttons, menus and both views to the commands. It must run once: a second call would add
// the menu entries again and run each button's command twice per click.
void MainWindow::connectcommands() {
  buildcontextmenus();
  auto button = [this](QPushButton* control, void (MainWindow::*command)()) {
    connect(control, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
  };
  button(commands_->addgroup, &MainWindow::Label1Click);
  button(commands_->addsubgroup, &MainWindow::Label2Click);
  button(commands_->rename, &MainWindow::Label18Click);
  button(commands_->deleteselected, &MainWindow::Label17Click);
  button(commands_->remove, &MainWindow::suiImageButton5Click);
  button(commands_->duplicate, &MainWindow::suiImageButton7Click);
  button(commands_->execute, &MainWindow::suiImageButton6Click);
  button(commands_->suiImageButton1, &MainWindow::suiImageButton1Click);
  button(commands_->suiImageButton4, &MainWindow::suiImageButton4Click);
  button(commands_->exportset, &MainWindow::Label3Click);
  connect(commands_->loadset, &QPushButton::clicked, this, [this] {
    loadsetmenu_.popup(commands_->loadset->mapToGlobal(commands_->loadset->rect().bottomLeft()));
  });
  connect(commands_->FlatEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    // An emptied box brings the full list back whatever the option says. Other text searches at
    // each change only with search-as-you-type on; without it the search waits for Return or its
    // button.
    if (text.isEmpty()) {
      suiImageButton1Click();
    } else if (program_.options().boolean(Option::SearchAsYouType)) {
      suiImageButton4Click();
    }
  });
  connect(commands_->FlatEdit1, &QLineEdit::returnPressed, this,
          [this] { suiImageButton4Click(); });

  vtv_->onrename = [this] { Label18Click(); };
  vtv_->ondelete = [this] { Label17Click(); };
  vtv_->ondoubleclick = [this](int column) {
    if (column == GroupsModel::GroupColumn) {
      Label18Click();
    } else {
      settriggeringroups();
    }
  };
  vtv_->oncontextmenu = [this](QPoint at) { groupsmenu_.popup(at); };
  vtv_->ondrop = [this](QObject* source, const QModelIndex& target, DropPlace place) {
    dropongroups(source, target, place);
  };
  // These two handlers record each opening and closing in the node, which restoreexpanded reads
  // after a reshape.
  connect(vtv_, &QTreeView::expanded, this,
          [this](const QModelIndex& index) { groupsmodel_->nodeof(index)->expanded = true; });
  connect(vtv_, &QTreeView::collapsed, this,
          [this](const QModelIndex& index) { groupsmodel_->nodeof(index)->expanded = false; });

  vtv2_->ondelete = [this] { suiImageButton5Click(); };
  // The column decides the action: the description performs the row, the trigger is edited in
  // place, and the content goes through the edit button.
  vtv2_->ondoubleclick = [this](int column) {
    switch (column) {
      case ActionsModel::DescriptionColumn:
        suiImageButton6Click();
        break;
      case ActionsModel::TriggerColumn:
        settriggerinlist();
        break;
      case ActionsModel::ContentColumn:
        commands_->edit->click();
        break;
      default:
        break;
    }
  };
  vtv2_->oncontextmenu = [this](QPoint at) { actionsmenu_.popup(at); };
  vtv2_->onfilesdropped = [this](const QList<QUrl>& files) { filesdropped(files); };
  connect(vtv2_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { vtv2HeaderClick(column); });
}

}  // namespace wl
