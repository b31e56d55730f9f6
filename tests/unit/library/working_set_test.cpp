/*
 * Runs the working set through starts, loads, saves and failures inside a temporary program
 * folder. prepare() creates the settings folder and copies the default set into it, load() fills a
 * tree and an index, and savetree() writes the protected file before it refreshes the index and
 * calls the refill hook. Lost keys are simulated by renaming the key folder, and failed writes by
 * a protection that refuses everything. The later tests look at permission bits, symbolic links
 * and leftover temporary files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "base/file_io.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "platform/sodium/sodium_data_protection.h"
#include "test_trees.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// The members are built in the order they are declared: the folder first, then the paths,
// protection and working set that depend on it. They are destroyed in reverse, so the folder is
// removed last. The key lies in a subfolder of its own, which lets tests take it away by a rename.
class WorkingSetTest : public ::testing::Test {
 protected:
  // This runs after the members are constructed, so building a WorkingSet must not need the
  // default set; prepare() is the first call that does.
  void SetUp() override {
    fs::copy_file(fs::path(WL_FIXTURES_DIR) / "version2.wls", program_ / kDefaultSetName);
  }
  Bytes fileat(const fs::path& path) { return readfile(path); }

  test::TempFolder temp_;
  fs::path program_ = temp_.path();
  SodiumDataProtection protection_{temp_.path() / "keys" / "key"};
  WorkingSet set_{ProgramFolders::portable(program_), protection_};
  ItemTree tree_;
  TriggerIndex index_;
};

TEST_F(WorkingSetTest, FirstStartCopiesTheDefaultSetAndLoadsItPlain) {
  set_.prepare();
  EXPECT_EQ(set_.settingsfolder(), program_ / "Settings");
  const Bytes shipped = fileat(program_ / kDefaultSetName);
  EXPECT_EQ(fileat(set_.workingsetpath()), shipped);
  EXPECT_EQ(fileat(program_ / "Settings" / kDefaultSetName), shipped);
  set_.load(tree_, index_);
  EXPECT_EQ(tree_.root().child(0)->data.folder, "Old");
  EXPECT_EQ(index_.lookup("hi").size(), 1u);
}

TEST_F(WorkingSetTest, LoadClearsTheStoredSelection) {
  fs::copy_file(fs::path(WL_FIXTURES_DIR) / "version2_body19.wls", program_ / "other.wls");
  fs::create_directory(program_ / "Settings");
  // The file is put in place before prepare(), which must leave an existing working set alone. Its
  // first node is stored as selected, so load() has to clear that.
  fs::copy_file(program_ / "other.wls", program_ / "Settings" / kWorkingSetName);
  set_.prepare();
  set_.load(tree_, index_);
  EXPECT_FALSE(tree_.root().child(0)->selected);
}

TEST_F(WorkingSetTest, CommitStoresProtectedAndReadsBackTheSameTree) {
  set_.prepare();
  set_.load(tree_, index_);
  test::action(tree_, *tree_.root().child(0), "pw", "me???secret-password", "4");
  int refills = 0;
  set_.setrefillhook([&refills] { ++refills; });
  set_.savetree(tree_, index_);
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(index_.lookup("pw").size(), 1u);

  const Bytes stored = fileat(set_.workingsetpath());
  EXPECT_FALSE(hassetfilesignature(stored));
  const std::string asText(stored.begin(), stored.end());
  // Text is stored as UTF-8, so a byte search would find the password in a set file that was not
  // protected.
  EXPECT_EQ(asText.find("secret-password"), std::string::npos);

  ItemTree reloaded;
  TriggerIndex reindex;
  set_.load(reloaded, reindex);
  EXPECT_EQ(encodesetfile(reloaded), encodesetfile(tree_));
}

TEST_F(WorkingSetTest, AnotherUsersWorkingSetFailsLikeAnUnreadableFile) {
  set_.prepare();
  set_.load(tree_, index_);
  set_.write(tree_);
  SodiumDataProtection stranger(temp_.path() / "other" / "key");
  stranger.protect(Bytes{1});  // creates the stranger's own key
  WorkingSet theirs(ProgramFolders::portable(program_), stranger);
  ItemTree tree;
  EXPECT_THROW(theirs.load(tree, index_), SetFileError);

  Bytes tampered = fileat(set_.workingsetpath());
  // Flipping one bit of the last byte is enough: changed content has to be refused and never
  // loaded as something else.
  tampered.back() ^= 1;
  writefileatomically(set_.workingsetpath(), tampered);
  EXPECT_THROW(set_.load(tree, index_), SetFileError);
}

// Stands in for a write that fails half-way: the bytes never reach the disk.
class FailingProtection : public DataProtection {
 public:
  // An empty optional is how a protection reports failure. WorkingSet has to turn it into a
  // SetFileError before it touches the file on disk.
  std::optional<Bytes> protect(std::span<const std::uint8_t>) override { return std::nullopt; }
  std::optional<Bytes> unprotect(std::span<const std::uint8_t>) override { return std::nullopt; }
  bool isprotectedform(std::span<const std::uint8_t>) const override { return false; }
  std::string keylocation() const override { return {}; }
};

// The key file is missing or another one, as after copying the program
// folder to another account: the working set is moved aside, never replaced.
TEST_F(WorkingSetTest, AnUnreadableWorkingSetIsMovedAsideBeforeTheFirstWrite) {
  set_.prepare();
  set_.load(tree_, index_);
  test::action(tree_, *tree_.root().child(0), "pw", "me???only-copy", "4");
  set_.write(tree_);
  const Bytes original = fileat(set_.workingsetpath());
  // The same protection_ object is used again below and must now fail, so it may not keep the key
  // in memory between calls.
  fs::rename(temp_.path() / "keys", temp_.path() / "keys.away");  // the key file is gone

  std::vector<std::string> notices;
  WorkingSet elsewhere(ProgramFolders::portable(program_), protection_);
  elsewhere.setnoticehook([&notices](const std::string& text) { notices.push_back(text); });
  elsewhere.prepare();
  ItemTree empty;
  TriggerIndex index;
  // Loading only reports: it throws, sets unreadable() and gives one notice that names the key
  // file. Moving the file waits for the first write.
  EXPECT_THROW(elsewhere.load(empty, index), SetFileError);
  EXPECT_TRUE(elsewhere.unreadable());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("keys/key"), std::string::npos) << notices[0];
  EXPECT_EQ(fileat(set_.workingsetpath()), original);  // loading changes nothing

  test::group(empty, empty.root(), "Started over");
  // The save first moves the old file aside, with a notice of the new place, and then writes its
  // own file with a new key. After that unreadable() is false, so the next save moves nothing.
  elsewhere.savetree(empty, index);
  const fs::path aside = set_.settingsfolder() / "workingset.dat.unreadable";
  EXPECT_EQ(fileat(aside), original);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[1].find(aside.string()), std::string::npos) << notices[1];
  EXPECT_FALSE(elsewhere.unreadable());
  elsewhere.savetree(empty, index);  // later commits replace the new file as usual
  EXPECT_FALSE(fs::exists(set_.settingsfolder() / "workingset.dat.unreadable.1"));

  // With the old key back, the file moved aside loads again.
  fs::remove_all(temp_.path() / "keys");
  // Saving without a key has made a new key folder. A folder cannot be renamed onto one that is
  // not empty, so the new one had to be removed first.
  fs::rename(temp_.path() / "keys.away", temp_.path() / "keys");
  ItemTree recovered;
  loadtreeviewfrombytes(recovered, readsetfileplain(aside, protection_));
  EXPECT_EQ(encodesetfile(recovered), encodesetfile(tree_));

  // The new working set is now the unreadable one: it goes beside the first.
  WorkingSet again(ProgramFolders::portable(program_), protection_);
  EXPECT_THROW(again.load(empty, index), SetFileError);
  // The working set on disk was written with the key that has just been removed. The first aside
  // name is taken, so this file gets the suffix .1 and the earlier copy stays whole.
  again.write(empty);
  EXPECT_EQ(fileat(aside), original);
  EXPECT_TRUE(fs::exists(set_.settingsfolder() / "workingset.dat.unreadable.1"));
}

TEST_F(WorkingSetTest, AFailedLoadLeavesTheFileForTheNextStart) {
  set_.prepare();
  set_.load(tree_, index_);
  set_.write(tree_);
  fs::rename(temp_.path() / "keys", temp_.path() / "keys.away");
  WorkingSet withoutkey(ProgramFolders::portable(program_), protection_);
  ItemTree tree;
  EXPECT_THROW(withoutkey.load(tree, index_), SetFileError);
  fs::rename(temp_.path() / "keys.away", temp_.path() / "keys");

  // A protection that cannot protect: nothing is moved and nothing written.
  FailingProtection failing;
  WorkingSet broken(ProgramFolders::portable(program_), failing);
  EXPECT_THROW(broken.load(tree, index_), SetFileError);
  // Protecting must succeed before the old file is moved; otherwise a failed write would leave the
  // settings folder without a working set.
  EXPECT_THROW(broken.write(tree), SetFileError);
  EXPECT_FALSE(fs::exists(set_.settingsfolder() / "workingset.dat.unreadable"));

  WorkingSet restarted(ProgramFolders::portable(program_), protection_);
  restarted.load(tree, index_);
  EXPECT_FALSE(restarted.unreadable());
  EXPECT_EQ(encodesetfile(tree), encodesetfile(tree_));
}

TEST_F(WorkingSetTest, FailedCommitKeepsTheOldFileAndSkipsTheRest) {
  set_.prepare();
  set_.load(tree_, index_);
  const Bytes before = fileat(set_.workingsetpath());
  FailingProtection failing;
  WorkingSet broken(ProgramFolders::portable(program_), failing);
  test::action(tree_, *tree_.root().child(0), "new", "text");
  int refills = 0;
  broken.setrefillhook([&refills] { ++refills; });
  // The write comes first in a save, so when it fails the index still lacks "new" and the hook is
  // not called. The tree keeps the added action, which makes two children with the one from the
  // fixture.
  EXPECT_THROW(broken.savetree(tree_, index_), SetFileError);
  EXPECT_EQ(fileat(set_.workingsetpath()), before);
  EXPECT_TRUE(index_.lookup("new").empty());
  EXPECT_EQ(refills, 0);
  EXPECT_EQ(tree_.root().child(0)->childcount(), 2u);
}

TEST_F(WorkingSetTest, UnwritableSettingsFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  set_.prepare();
  set_.load(tree_, index_);
  const Bytes before = fileat(set_.workingsetpath());
  // Without the write bit no temporary file can be created beside the target. The bits must be
  // given back before the test ends, because TempFolder restores only its top folder; the check in
  // between is an EXPECT, so the test goes on to that line even if it fails.
  fs::permissions(set_.settingsfolder(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(set_.savetree(tree_, index_), SetFileError);
  fs::permissions(set_.settingsfolder(), fs::perms::owner_all);
  EXPECT_EQ(fileat(set_.workingsetpath()), before);
}

TEST_F(WorkingSetTest, FailedWriteOfAnyKindLeavesNoTemporaryFiles) {
  set_.prepare();
  // A folder in place of the target makes the final rename fail, even for root.
  const fs::path blocked = set_.settingsfolder() / "blocked";
  fs::create_directory(blocked);
  fs::create_directory(blocked / "inside");
  EXPECT_THROW(writefileatomically(blocked, Bytes{1, 2, 3}), SetFileError);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(set_.settingsfolder())) {
    // Temporary files carry a dot and the target's name in front, so this counts the ones
    // belonging to "blocked"; each match adds 1.
    files += entry.path().filename().string().starts_with(".blocked");
  }
  EXPECT_EQ(files, 0u);
}

TEST_F(WorkingSetTest, MissingWorkingSetIsRecreatedFromTheDefaultSet) {
  set_.prepare();
  set_.load(tree_, index_);
  set_.savetree(tree_, index_);
  fs::remove(set_.workingsetpath());
  set_.prepare();
  EXPECT_EQ(fileat(set_.workingsetpath()), fileat(program_ / kDefaultSetName));
}

TEST_F(WorkingSetTest, NoDefaultSetAndNoWorkingSetFailsTheStart) {
  fs::remove(program_ / kDefaultSetName);
  EXPECT_THROW(set_.prepare(), SetFileError);
  // The settings folder is made before the default set is looked for, so it exists even after this
  // failed start.
  EXPECT_TRUE(fs::is_directory(program_ / "Settings"));
}

mode_t modeof(const fs::path& path) {
  struct stat info {};
  // lstat reports on a link itself and not on its target. ASSERT cannot be used in a function that
  // returns a value; after a failure the zeroed struct gives mode 0.
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST_F(WorkingSetTest, FilesThatCanHoldPasswordsAreTheUsersAlone) {
  // With this mask an ordinary new file would get 0666 less 022, that is 0644, so 0600 shows that
  // the mode was chosen on purpose. The mask holds for the whole process and is put back at the
  // end.
  const mode_t previous = ::umask(022);
  set_.prepare();
  EXPECT_EQ(modeof(set_.workingsetpath()), 0600u);
  EXPECT_EQ(modeof(set_.settingsfolder() / kDefaultSetName), 0600u);
  set_.load(tree_, index_);
  // A replaced file keeps its old bits, so the file is removed to make the save choose the mode
  // for a new one.
  fs::remove(set_.workingsetpath());
  set_.savetree(tree_, index_);
  EXPECT_EQ(modeof(set_.workingsetpath()), 0600u);
  savetreeviewtofile(tree_, program_ / "export.wls");
  EXPECT_EQ(modeof(program_ / "export.wls"), 0600u);
  ::umask(previous);
}

// An installed program: the default set in its shared data folder, the
// user's files in a configuration folder that does not exist yet.
TEST_F(WorkingSetTest, ASettingsFolderOfItsOwnIsMadeForItsOwnerAlone) {
  const mode_t previous = ::umask(022);
  const fs::path config = temp_.path() / "home" / ".config";
  // The default set is found in the second folder; the first, lib, does not even exist. Both
  // missing levels of the configuration path must be made with 0700, where the mask alone would
  // give 0755.
  WorkingSet installed({program_ / "lib", program_, config / "wordloom", true}, protection_);
  installed.prepare();
  EXPECT_EQ(modeof(config), 0700u);
  EXPECT_EQ(modeof(config / "wordloom"), 0700u);
  EXPECT_EQ(modeof(installed.workingsetpath()), 0600u);
  EXPECT_EQ(fileat(installed.workingsetpath()), fileat(program_ / kDefaultSetName));
  EXPECT_FALSE(fs::exists(program_ / "Settings"));
  // A folder the user made keeps the bits the user gave it.
  fs::permissions(config / "wordloom",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  installed.prepare();
  EXPECT_EQ(modeof(config / "wordloom"), 0750u);
  ::umask(previous);
}

TEST_F(WorkingSetTest, AReplacedFileKeepsItsPermissionBitsOnly) {
  const mode_t previous = ::umask(022);
  struct Case {
    const char* what;
    mode_t before;  // 0: no file yet
    FileAccess access;
    mode_t after;
  };
  // OwnerOnly matters only for a file that does not exist yet; a replaced file keeps its nine
  // permission bits, so 0644 stays 0644. The bits above them are dropped: 07755 becomes 0755.
  const Case cases[] = {
      {"new private file", 0, FileAccess::OwnerOnly, 0600},
      {"new ordinary file", 0, FileAccess::Usual, 0644},
      {"replaced, shared with the group", 0640, FileAccess::OwnerOnly, 0640},
      {"replaced, readable by all", 0644, FileAccess::OwnerOnly, 0644},
      {"set-user-id, set-group-id and sticky are dropped", 07755, FileAccess::Usual, 0755},
  };
  for (const Case& c : cases) {
    const fs::path file = program_ / "file";
    fs::remove(file);
    if (c.before != 0) {
      writefileatomically(file, Bytes{1});
      // chmod sets the exact bits, which the mask would otherwise cut when the file is created.
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    writefileatomically(file, Bytes{2}, c.access);
    EXPECT_EQ(modeof(file), c.after) << c.what;
    EXPECT_EQ(readfile(file), Bytes{2}) << c.what;
  }
  ::umask(previous);
}

TEST_F(WorkingSetTest, ALinkIsNotFollowedToFindTheMode) {
  const fs::path target = program_ / "shared.wls";
  writefileatomically(target, Bytes{1});
  ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
  const fs::path link = program_ / "link.wls";
  fs::create_symlink(target, link);
  // The link itself is replaced by a new file. Had the mode been read through the link, the result
  // would be the target's 0644 and not 0600.
  writefileatomically(link, Bytes{2}, FileAccess::OwnerOnly);
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(modeof(link), 0600u);
  EXPECT_EQ(modeof(target), 0644u);
  EXPECT_EQ(readfile(target), Bytes{1});
}

// What a write killed half-way leaves: its temporary file beside the target.
TEST_F(WorkingSetTest, LeftoversOfKilledWritesAreRemovedByTheNextWriteAndAtStart) {
  set_.prepare();
  const fs::path settings = set_.settingsfolder();
  // Leftovers are known by their name: a dot, the target's name, ".wordloom-" and six characters.
  // The user's backup lacks that ending and must stay.
  const auto leftover = [](const fs::path& folder, const std::string& name) {
    const fs::path file = folder / name;
    std::ofstream(file) << "a full copy of the set";
    return file;
  };
  const fs::path killed = leftover(settings, ".workingset.dat.wordloom-Ab3xYz");
  const fs::path othertarget = leftover(settings, ".settings.ini.wordloom-000000");
  const fs::path usersown = leftover(settings, ".notes.txt.backup");
  const fs::path running = leftover(settings, ".winpos.ini.wordloom-Qq1234");
  const int held = ::open(running.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file, not to the process, so cleaning code that opens the
  // file anew meets this lock even within the same test.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a write that is still going on
  fs::create_symlink(usersown, settings / ".link.wordloom-abcdef");

  WorkingSet restarted(ProgramFolders::portable(program_), protection_);
  // The start removes leftovers for every target, not only for the working set, but spares the
  // locked file and the symbolic link.
  restarted.prepare();
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_FALSE(fs::exists(othertarget));
  EXPECT_TRUE(fs::exists(usersown));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::is_symlink(settings / ".link.wordloom-abcdef"));

  ::close(held);  // that write was killed after all
  const fs::path another = leftover(settings, ".default_set.wls.wordloom-zzzzzz");
  // Writing export.wls also clears leftovers of other targets in its folder, including the one
  // whose lock has just been released.
  savetreeviewtofile(tree_, settings / "export.wls");
  EXPECT_FALSE(fs::exists(running));
  EXPECT_FALSE(fs::exists(another));
  EXPECT_TRUE(fs::exists(usersown));
}

TEST_F(WorkingSetTest, KeyFileIsPrivateToTheUser) {
  set_.prepare();
  set_.load(tree_, index_);
  // The working set is still the plain copy of the default set until this write, which protects it
  // and so needs the key file.
  set_.write(tree_);
  struct stat info {};
  ASSERT_EQ(::stat((temp_.path() / "keys" / "key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

}  // namespace
}  // namespace wl
