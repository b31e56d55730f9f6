#pragma once
// Loading the hook libraries in tests and waiting for their messages.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/message_target.h"

namespace wl::test {

// A hook library loaded from its own copy of the file, so that two copies
// run independently of each other.
class LoadedLibrary {
 public:
  LoadedLibrary(const std::filesystem::path& file, const std::string& copyname);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  void* symbol(const char* name) const;
  template <typename Function>
  Function function(const char* name) const {
    return reinterpret_cast<Function>(symbol(name));
  }

 private:
  std::filesystem::path copy_;
  void* handle_ = nullptr;
};

// The next message within `timeoutms`, or nothing.
std::optional<Message> waitmessage(MessageTarget& target, int timeoutms);

// Messages until `count` have arrived or `timeoutms` passed without one.
std::vector<Message> waitmessages(MessageTarget& target, std::size_t count, int timeoutms);

}  // namespace wl::test
