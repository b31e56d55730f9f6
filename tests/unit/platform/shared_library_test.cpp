// Loading a hook library: the loader's reason when it cannot.

#include "platform/linux/shared_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace wl {
namespace {

// A library that really loads and exports KeyboardHook_StartLL; the tests below copy it or load it
// in place.
const std::filesystem::path kFakeHook = WL_FAKE_HOOK;

TEST(SharedLibrary, ALibraryThatCannotBeLoadedIsReportedWithTheLoadersReason) {
  const auto folder = std::filesystem::temp_directory_path() / "wl-shared-library-test";
  std::filesystem::create_directories(folder);
  const auto text = folder / "text.dat";
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the loader opens it.
  std::ofstream(text) << std::string(256, 'x');  // long enough to be looked at: not a library
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  // The reasons are glibc's own wording, compared in full, with the path in front.
  const Case cases[] = {
      {folder / "missing.dat", (folder / "missing.dat").string() +
                                   ": cannot open shared object file: No such file or directory"},
      {text, text.string() + ": invalid ELF header"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reported;
    EXPECT_EQ(loadsharedlibrary(c.file, [&](const std::string& r) { reported.push_back(r); }),
              nullptr);
    // Comparing the whole list also checks that the reason is reported exactly once.
    EXPECT_EQ(reported, std::vector<std::string>{c.reason});
  }
  EXPECT_EQ(loadsharedlibrary(folder / "missing.dat", {}), nullptr) << "no report asked for";
  std::filesystem::remove_all(folder);
}

// A hook library that someone else could have replaced is never loaded.
TEST(SharedLibrary, ALibraryOthersCouldWriteIsRefusedBeforeTheLoaderSeesIt) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "wl-trusted-library-test";
  // Clears what an aborted run may have left: copy_file throws when its target already exists.
  fs::remove_all(folder);
  struct Case {
    const char* what;
    fs::perms folder;
    fs::perms file;
    bool link;
    bool refused;
  };
  // Mode 0755; the refused cases add write permission for others to the folder or the file, giving
  // 0757.
  const fs::perms usual = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
  const Case cases[] = {
      {"usual modes", usual, usual, false, false},
      {"folder writable by all", usual | fs::perms::others_write, usual, false, true},
      {"file writable by all", usual, usual | fs::perms::others_write, false, true},
      {"symbolic link", usual, usual, true, true},
  };
  for (const Case& c : cases) {
    fs::create_directories(folder);
    fs::copy_file(kFakeHook, folder / "real.dat");
    const fs::path file = folder / "wlk.dat";
    if (c.link) {
      fs::create_symlink(folder / "real.dat", file);
    } else {
      fs::rename(folder / "real.dat", file);
      // Sets the mode outright, so the case does not depend on the mode the copy took over from
      // the built library.
      fs::permissions(file, c.file);
    }
    fs::permissions(folder, c.folder);
    std::vector<std::string> reported;
    void* library = loadsharedlibrary(file, [&](const std::string& r) { reported.push_back(r); });
    EXPECT_EQ(library == nullptr, c.refused) << c.what;
    EXPECT_EQ(reported.size(), c.refused ? 1u : 0u) << c.what;
    // The expectations above do not stop the test, so an empty list must be ruled out before
    // reading its first entry.
    if (c.refused && !reported.empty()) {
      EXPECT_NE(reported[0].find("can be changed by other users"), std::string::npos) << c.what;
    }
    // Each case uses the same path, and dlopen hands back a library still loaded under a path
    // without reading the file again.
    if (library != nullptr) dlclose(library);
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }
}

TEST(SharedLibrary, ALibraryThatLoadsIsNotReported) {
  // A loader that judged by dlerror() instead of the returned handle would report this stale
  // reason for a library that loaded well.
  dlopen("/no/such/library.so", RTLD_NOW);  // an older reason waits in the loader
  bool reported = false;
  void* library = loadsharedlibrary(kFakeHook, [&](const std::string&) { reported = true; });
  // Must stop the test here: glibc's dlsym takes a null handle as RTLD_DEFAULT and would search
  // the whole program.
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(reported);
  EXPECT_NE(dlsym(library, "KeyboardHook_StartLL"), nullptr);
  dlclose(library);
}

}  // namespace
}  // namespace wl
