#include "library/working_set.h"

#include <optional>

#include "base/file_io.h"
#include "library/set_file.h"

namespace wl {

WorkingSet::WorkingSet(const ProgramFolders& folders, DataProtection& protection)
    : shippedset_(folders.data / kDefaultSetName),
      settingsfolder_(folders.settings),
      protection_(protection) {}

void WorkingSet::prepare() {
  std::error_code ec;
  createprivatefolders(settingsfolder_);
  removeleftovertemporaries(settingsfolder_);
  if (!std::filesystem::exists(workingsetpath(), ec)) {
    copyfile(shippedset_, workingsetpath(), FileAccess::OwnerOnly);
  }
  const std::filesystem::path copy = settingsfolder_ / kDefaultSetName;
  if (!std::filesystem::exists(copy, ec)) copyfile(shippedset_, copy, FileAccess::OwnerOnly);
}

Bytes readsetfileplain(const std::filesystem::path& path, DataProtection& protection) {
  Bytes bytes = readfile(path);
  // Only the protected form goes through unprotection: any other file is
  // read as a set file and fails, when damaged, with the reader's message.
  if (hassetfilesignature(bytes) || !protection.isprotectedform(bytes)) return bytes;
  auto plain = protection.unprotect(bytes);
  if (!plain) {
    throw SetFileError("Cannot open file \"" + path.string() +
                       "\". It is damaged or protected for another user.");
  }
  return std::move(*plain);
}

void WorkingSet::tell(const std::string& text) const {
  if (notice_) notice_(text);
}

void WorkingSet::load(ItemTree& tree, TriggerIndex& index) {
  try {
    loadtreeviewfrombytes(tree, readsetfileplain(workingsetpath(), protection_));
  } catch (const SetFileError& error) {
    std::error_code ec;
    if (std::filesystem::exists(workingsetpath(), ec)) {
      unreadablereason_ = error.what();
      tell(unreadableworkingsettext(workingsetpath(), unreadablereason_, {},
                                    protection_.keylocation()));
    }
    throw;
  }
  unreadablereason_.clear();
  tree.clearselection();
  index.fillavailable(tree);
}

void WorkingSet::write(ItemTree& tree) {
  auto protectedbytes = protection_.protect(encodesetfile(tree));
  if (!protectedbytes) {
    throw SetFileError("Cannot create file \"" + workingsetpath().string() +
                       "\". The per-user protection key is not available.");
  }
  if (unreadable()) {
    // The file on disk is not the tree in memory: it may be the user's only
    // copy of every action, readable again once its key file is back.
    const std::filesystem::path movedto = moveaside(workingsetpath(), kUnreadableSuffix);
    tell(unreadableworkingsettext(workingsetpath(), unreadablereason_, movedto,
                                  protection_.keylocation()));
    unreadablereason_.clear();
  }
  writefileatomically(workingsetpath(), *protectedbytes, FileAccess::OwnerOnly);
}

void WorkingSet::savetree(ItemTree& tree, TriggerIndex& index) {
  // A file that is in place but not flushed still counts as written: the
  // index follows it, and the failure is reported after.
  std::optional<UnsyncedWriteError> unsynced;
  try {
    write(tree);
  } catch (const UnsyncedWriteError& error) {
    unsynced = error;
  }
  index.fillavailable(tree);
  if (refill_) refill_();
  if (unsynced) throw *unsynced;
}

std::string unreadableworkingsettext(const std::filesystem::path& workingset,
                                     const std::string& reason,
                                     const std::filesystem::path& movedto,
                                     const std::string& keylocation) {
  std::string text = "The working set \"" + workingset.string() + "\" cannot be read: " + reason;
  if (movedto.empty()) {
    text += " It is left as it is; the next change moves it aside before a new one is written.";
  } else {
    text += " It has been moved to \"" + movedto.string() + "\" and a new one written.";
  }
  if (!keylocation.empty()) {
    text += " A working set can be read only with the key file it was protected with, kept at \"" +
            keylocation + "\": when that file is missing or was replaced, put the original back";
    text += movedto.empty() ? " and start Wordloom again." : " and load the moved file again.";
  }
  return text;
}

std::string unsavedworkingsettext(const std::filesystem::path& workingset,
                                  const std::string& reason, std::string_view outcome) {
  return "The working set \"" + workingset.string() + "\" could not be saved.\n" + reason + "\n" +
         std::string(outcome);
}

}  // namespace wl
