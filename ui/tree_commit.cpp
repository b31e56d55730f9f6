#include "ui/tree_commit.h"

#include "ui/qt_text.h"

namespace wl {

void TreeCommit::commit() {
  try {
    parts_.workingset.savetree(parts_.tree, parts_.triggerindex);
    unsaved_ = false;
  } catch (const std::exception& error) {
    // The change stays in memory and in force: matching and the list follow
    // the tree (the index must not keep deleted nodes), and the next commit
    // that can write saves it. Nothing is raised: an in-place edit ends here,
    // and an edit whose commit raised would leave its view unable to commit
    // another.
    parts_.triggerindex.fillavailable(parts_.tree);
    parts_.refill();
    tellunsaved(error);
  }
}

void TreeCommit::write() {
  try {
    parts_.workingset.write(parts_.tree);
    unsaved_ = false;
  } catch (const std::exception& error) {
    tellunsaved(error);  // the change is kept, as after any failed commit
  }
}

void TreeCommit::tellunsaved(const std::exception& error) {
  unsaved_ = true;
  unsavedreason_ = error.what();
  parts_.report(error.what());
  // A box already open for the same trouble is enough: its taking the focus
  // may end an in-place edit, whose commit fails again.
  if (tellingunsaved_) return;
  tellingunsaved_ = true;
  prompts_->warning(
      owner_.window(), QStringLiteral("Warning!"),
      qtext(unsavedworkingsettext(parts_.workingset.workingsetpath(), error.what(), kChangeKept)));
  tellingunsaved_ = false;
}

bool TreeCommit::saveunsaved() {
  if (!unsaved_) return true;
  try {
    parts_.workingset.write(parts_.tree);
    unsaved_ = false;
  } catch (const std::exception& error) {
    unsavedreason_ = error.what();
    parts_.report(error.what());
  }
  return !unsaved_;
}

}  // namespace wl
