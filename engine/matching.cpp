// Trigger matching: may the program act in the foreground window, which
// nodes carry the word, and does it act at once or show the action menu.

#include "base/program_folders.h"
#include "engine/engine.h"
#include "settings/ignore_list.h"

namespace wl {

std::string Engine::GetProcessIDPath(ProcessId ProcID) {
  return desktop_.processes.executablepath(ProcID);
}

bool Engine::mayactinforeground() {
  const WindowHandle foreground = desktop_.windows.foregroundwindow();
  const std::optional<ProcessId> process =
      foreground == kNoWindow ? std::nullopt : desktop_.windows.windowprocess(foreground);
  const std::string path = process ? GetProcessIDPath(*process) : std::string();
  // The window's app id, where the desktop names windows so (Wayland, which
  // tells no process).
  const std::string appid =
      foreground == kNoWindow ? std::string() : desktop_.windows.windowappid(foreground);
  // In the program's own main window (its search box) triggers expand, but
  // not in its dialogs or while a cell is being edited.
  const bool own = path == ownpath_ || appid == kDesktopEntryId;
  if (own && desktop_.ownwindows.editingopen()) {
    return false;
  }
  // An entry matches the program's file name or its window's app id.
  const bool listed = programlisted_ && (programlisted_(filenamepart(path)) ||
                                         (!appid.empty() && programlisted_(appid)));
  if (options_.boolean(Option::DisableForListed) && listed) return false;
  if (options_.boolean(Option::EnableOnlyForListed) && !listed) return false;
  return true;
}

void Engine::checkandreplace(std::string_view wrd) {
  if (!mayactinforeground()) return;
  fillresults(wrd);
  if (results_.empty()) return;
  const bool showmenu =
      results_.size() > 1 || groupmatched_ || options_.boolean(Option::AlwaysShowActionMenu);
  if (!showmenu) {
    doaction(*results_.front());
  } else if (menu_ != nullptr) {  // no menu wired yet: the word is dropped
    menu_->showmenu(results_);
  }
}

void Engine::fillresults(std::string_view wrd) {
  groupmatched_ = false;
  results_.clear();
  groupresults_.clear();
  lastword_.assign(wrd);
  // Actions first, then groups, each in the index's order for equal triggers.
  for (const TriggerIndex::Entry& entry : triggerindex_.lookup(lastword_)) {
    if (entry.node->isgroup()) {
      groupresults_.push_back(entry.node);
      groupmatched_ = true;
    } else {
      results_.push_back(entry.node);
    }
  }
  results_.insert(results_.end(), groupresults_.begin(), groupresults_.end());
}

}  // namespace wl
