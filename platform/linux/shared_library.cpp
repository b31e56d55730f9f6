#include "platform/linux/shared_library.h"

#include <dlfcn.h>

namespace wl {

void* loadsharedlibrary(const std::filesystem::path& file, const LoaderReport& report) {
  dlerror();  // an older reason must not be taken for this one
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library != nullptr) return library;
  const char* reason = dlerror();
  if (report) report(reason != nullptr ? reason : file.string() + ": cannot be loaded");
  return nullptr;
}

}  // namespace wl
