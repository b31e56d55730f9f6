#pragma once
// The working set: the settings folder's workingset.dat, mirror of the item
// tree, bootstrapped from the shipped default set and rewritten by each commit.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/program_folders.h"
#include "base/wiping_bytes.h"
#include "library/item_tree.h"
#include "library/trigger_index.h"
#include "platform/data_protection.h"

namespace wl {

inline constexpr const char* kWorkingSetName = "workingset.dat";
inline constexpr const char* kDefaultSetName = "default_set.wls";
inline constexpr const char* kUnreadableSuffix = ".unreadable";

// A set file's bytes, unprotected first when the file is in protected form.
// Raises SetFileError when the file cannot be read or unprotected; other
// bytes come back as they are, for the set-file reader to judge.
Bytes readsetfileplain(const std::filesystem::path& path, DataProtection& protection);

// The text that tells the user about an unreadable working set: why, where
// it is (`movedto`, empty while it is still in place) and the key file.
std::string unreadableworkingsettext(const std::filesystem::path& workingset,
                                     const std::string& reason,
                                     const std::filesystem::path& movedto,
                                     const std::string& keylocation);

// The text that tells the user that the working set could not be written:
// where, why (`reason`), and what became of the change (`outcome`).
std::string unsavedworkingsettext(const std::filesystem::path& workingset,
                                  const std::string& reason, std::string_view outcome);
// The outcomes: a command keeps its change in memory; the item editor's Ok
// takes its change back and stays open.
inline constexpr std::string_view kChangeKept =
    "The change is kept and will be saved with the next change that can be saved.";
inline constexpr std::string_view kChangesLostOnExit =
    "Quit anyway and lose the changes made since the last save?";
inline constexpr std::string_view kChangeNotMade =
    "The action is left as it was: Ok tries again, Cancel leaves the change out.";

class WorkingSet {
 public:
  // The working set lives in `folders.settings`; the default set it starts
  // from is the one in `folders.data`.
  WorkingSet(const ProgramFolders& folders, DataProtection& protection);

  const std::filesystem::path& settingsfolder() const { return settingsfolder_; }
  std::filesystem::path workingsetpath() const { return settingsfolder_ / kWorkingSetName; }

  // Start-up steps 1 to 3: the settings folder exists (a new one is made
  // for its owner alone, 0700) and holds a working set
  // and a copy of the default set. Raises SetFileError when the default set
  // is missing and no working set exists.
  void prepare();
  // Start-up steps 4 and 5: load (plain or protected), clear the selection,
  // rebuild the trigger index. A working set that cannot be read raises
  // SetFileError and is kept as it is: the next write moves it aside first.
  void load(ItemTree& tree, TriggerIndex& index);
  // True after a load that failed, until the next write has moved the file aside.
  bool unreadable() const { return !unreadablereason_.empty(); }

  // Writes the tree to workingset.dat in protected form. Raises SetFileError.
  // An unreadable working set is first moved to "workingset.dat.unreadable"
  // (numbered when taken); when it cannot be moved, nothing is written.
  void write(ItemTree& tree);
  // The commit that ends every change: write, rebuild the index, refill the
  // actions list. A failed write raises SetFileError and skips the rest.
  void savetree(ItemTree& tree, TriggerIndex& index);

  // Step 3 of the commit, set by the actions list once it exists.
  void setrefillhook(std::function<void()> refill) { refill_ = std::move(refill); }
  // Receives the texts that tell the user about an unreadable working set:
  // when the load fails, and when the file has been moved aside.
  void setnoticehook(std::function<void(const std::string&)> notice) {
    notice_ = std::move(notice);
  }

 private:
  std::filesystem::path shippedset_;
  std::filesystem::path settingsfolder_;
  void tell(const std::string& text) const;

  DataProtection& protection_;
  std::function<void()> refill_;
  std::function<void(const std::string&)> notice_;
  std::string unreadablereason_;  // why the last load failed; empty when it did not
};

}  // namespace wl
