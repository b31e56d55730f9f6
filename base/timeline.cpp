#include "base/timeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace wl {
namespace {

int timelinefile() {
  static const int fd = [] {
    const char* path = std::getenv("WL_TIMELINE");
    if (path == nullptr || path[0] == '\0') return -1;
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }();
  return fd;
}

}  // namespace

void timelinemark(const char* label) {
  const int fd = timelinefile();
  if (fd < 0) return;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char line[128];
  const int length =
      std::snprintf(line, sizeof(line), "%lld %s\n",
                    static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000, label);
  if (length > 0) {
    [[maybe_unused]] const auto written =
        ::write(fd, line, static_cast<std::size_t>(std::min<int>(length, sizeof(line) - 1)));
  }
}

}  // namespace wl
