#pragma once
// The commit of the editing commands (`savetree`): the working set written,
// the trigger index rebuilt. A write that fails is told, never raised: the
// change stays in force in memory, and the next write that succeeds saves
// it, at the latest at the end of the program.

#include <QWidget>
#include <functional>
#include <string>

#include "library/item_tree.h"
#include "library/trigger_index.h"
#include "library/working_set.h"
#include "ui/user_prompts.h"

namespace wl {

class TreeCommit {
 public:
  struct Parts {
    ItemTree& tree;
    TriggerIndex& triggerindex;
    WorkingSet& workingset;
    std::function<void(const std::string& message)> report;  // the exception log
    // The list follows the tree after a failed commit.
    std::function<void()> refill;
  };
  // The warnings show over `owner`'s window.
  TreeCommit(Parts parts, QWidget& owner) : parts_(std::move(parts)), owner_(owner) {}

  void setprompts(UserPrompts& prompts) { prompts_ = &prompts; }
  void commit();
  // The working set alone, without the index or a refill.
  void write();
  // A change whose commit could not write the working set is written now;
  // true when nothing is left unsaved.
  bool saveunsaved();
  // Why the last write failed.
  const std::string& unsavedreason() const { return unsavedreason_; }

 private:
  void tellunsaved(const std::exception& error);

  Parts parts_;
  QWidget& owner_;
  UserPrompts* prompts_ = &standardprompts();
  bool tellingunsaved_ = false;
  bool unsaved_ = false;       // the tree holds changes the working set does not
  std::string unsavedreason_;  // why the last write failed
};

}  // namespace wl
