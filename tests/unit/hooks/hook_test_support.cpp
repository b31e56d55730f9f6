#include "hook_test_support.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

namespace wl::test {

LoadedLibrary::LoadedLibrary(const std::filesystem::path& file, const std::string& copyname) {
  copy_ = std::filesystem::temp_directory_path() /
          (copyname + "-" + std::to_string(getpid()) + file.extension().string());
  std::error_code error;
  std::filesystem::copy_file(file, copy_, std::filesystem::copy_options::overwrite_existing, error);
  if (!error) handle_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
}

LoadedLibrary::~LoadedLibrary() {
  if (handle_) dlclose(handle_);
  std::error_code error;
  std::filesystem::remove(copy_, error);
}

void* LoadedLibrary::symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

std::optional<Message> waitmessage(MessageTarget& target, int timeoutms) {
  if (auto waiting = target.take()) return waiting;
  pollfd wait{target.readfd(), POLLIN, 0};
  if (poll(&wait, 1, timeoutms) <= 0) return std::nullopt;
  return target.take();
}

std::vector<Message> waitmessages(MessageTarget& target, std::size_t count, int timeoutms) {
  std::vector<Message> messages;
  while (messages.size() < count) {
    auto message = waitmessage(target, timeoutms);
    if (!message) break;
    messages.push_back(*message);
  }
  return messages;
}

}  // namespace wl::test
