#include "hook_test_support.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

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

// The target wakes for news of its sources too, which need not be a message.
std::optional<Message> waitmessage(MessageTarget& target, int timeoutms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
  while (true) {
    if (auto waiting = target.take()) return waiting;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd wait{target.readfd(), POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
  }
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
