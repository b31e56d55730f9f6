// Loading a hook library: the loader's reason when it cannot.

#include "platform/linux/shared_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace wl {
namespace {

const std::filesystem::path kFakeHook = WL_FAKE_HOOK;

TEST(SharedLibrary, ALibraryThatCannotBeLoadedIsReportedWithTheLoadersReason) {
  const auto folder = std::filesystem::temp_directory_path() / "wl-shared-library-test";
  std::filesystem::create_directories(folder);
  const auto text = folder / "text.dat";
  std::ofstream(text) << std::string(256, 'x');  // long enough to be looked at: not a library
  struct Case {
    std::filesystem::path file;
    std::string reason;
  };
  const Case cases[] = {
      {folder / "missing.dat", (folder / "missing.dat").string() +
                                   ": cannot open shared object file: No such file or directory"},
      {text, text.string() + ": invalid ELF header"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reported;
    EXPECT_EQ(loadsharedlibrary(c.file, [&](const std::string& r) { reported.push_back(r); }),
              nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{c.reason});
  }
  EXPECT_EQ(loadsharedlibrary(folder / "missing.dat", {}), nullptr) << "no report asked for";
  std::filesystem::remove_all(folder);
}

TEST(SharedLibrary, ALibraryThatLoadsIsNotReported) {
  dlopen("/no/such/library.so", RTLD_NOW);  // an older reason waits in the loader
  bool reported = false;
  void* library = loadsharedlibrary(kFakeHook, [&](const std::string&) { reported = true; });
  ASSERT_NE(library, nullptr);
  EXPECT_FALSE(reported);
  EXPECT_NE(dlsym(library, "KeyboardHook_StartLL"), nullptr);
  dlclose(library);
}

}  // namespace
}  // namespace wl
