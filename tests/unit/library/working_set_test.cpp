#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/file_io.h"
#include "library/set_file.h"
#include "library/working_set.h"
#include "platform/sodium/sodium_data_protection.h"
#include "test_trees.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

class WorkingSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(WL_FIXTURES_DIR) / "version2.wls", program_ / kDefaultSetName);
  }
  Bytes fileat(const fs::path& path) { return readfile(path); }

  test::TempFolder temp_;
  fs::path program_ = temp_.path();
  SodiumDataProtection protection_{temp_.path() / "keys" / "key"};
  WorkingSet set_{program_, protection_};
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
  WorkingSet theirs(program_, stranger);
  ItemTree tree;
  EXPECT_THROW(theirs.load(tree, index_), SetFileError);

  Bytes tampered = fileat(set_.workingsetpath());
  tampered.back() ^= 1;
  writefileatomically(set_.workingsetpath(), tampered);
  EXPECT_THROW(set_.load(tree, index_), SetFileError);
}

// Stands in for a write that fails half-way: the bytes never reach the disk.
class FailingProtection : public DataProtection {
 public:
  std::optional<std::vector<std::uint8_t>> protect(std::span<const std::uint8_t>) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> unprotect(std::span<const std::uint8_t>) override {
    return std::nullopt;
  }
};

TEST_F(WorkingSetTest, FailedCommitKeepsTheOldFileAndSkipsTheRest) {
  set_.prepare();
  set_.load(tree_, index_);
  const Bytes before = fileat(set_.workingsetpath());
  FailingProtection failing;
  WorkingSet broken(program_, failing);
  test::action(tree_, *tree_.root().child(0), "new", "text");
  int refills = 0;
  broken.setrefillhook([&refills] { ++refills; });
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
  EXPECT_TRUE(fs::is_directory(program_ / "Settings"));
}

TEST_F(WorkingSetTest, KeyFileIsPrivateToTheUser) {
  set_.prepare();
  set_.load(tree_, index_);
  set_.write(tree_);
  struct stat info {};
  ASSERT_EQ(::stat((temp_.path() / "keys" / "key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

}  // namespace
}  // namespace wl
