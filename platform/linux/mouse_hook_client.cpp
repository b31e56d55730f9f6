#include "platform/linux/mouse_hook_client.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace wl {

MouseHookClient::~MouseHookClient() {
  hookoff();
  if (view_) {
    munmap(view_, kMouseMapSize);
    shm_unlink(mousemapname().c_str());  // like a mapping whose last handle closes
  }
  if (library_) dlclose(library_);
}

void MouseHookClient::setmousehook(MessageHandle mainwindow, const LoaderReport& report) {
  library_ = loadsharedlibrary(libraries_ / kMouseHookFile, report);
  if (!library_) throw MouseHookError(kMouseHookLoadError);
  hookon_ = reinterpret_cast<HookOnProc>(dlsym(library_, "HookOn"));
  hookoff_ = reinterpret_cast<HookOffProc>(dlsym(library_, "HookOff"));
  if (!hookon_ || !hookoff_) {
    hookon_ = nullptr;
    hookoff_ = nullptr;
    throw MouseHookError(kMouseHookExportsError);
  }
  createmapping(mainwindow);
  hookon_();
}

// The mapping is the user's own: created with mode 0600, and refused when
// someone else made it or it can be reached by others.
void MouseHookClient::createmapping(MessageHandle mainwindow) {
  const int fd = shm_open(mousemapname().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw MouseHookError(kMouseMapError);
  struct stat info {};
  const bool ours = fstat(fd, &info) == 0 && info.st_uid == getuid() && (info.st_mode & 077) == 0;
  if (!ours || ftruncate(fd, kMouseMapSize) != 0) {
    close(fd);
    throw MouseHookError(kMouseMapError);
  }
  view_ = mmap(nullptr, kMouseMapSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (view_ == MAP_FAILED) {
    view_ = nullptr;
    throw MouseHookError(kMouseMapError);
  }
  std::memcpy(view_, &mainwindow, sizeof mainwindow);
}

void MouseHookClient::hookoff() {
  if (hookoff_) hookoff_();
}

}  // namespace wl
