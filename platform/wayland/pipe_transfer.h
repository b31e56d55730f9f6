#pragma once
// The data of a Wayland selection goes through a pipe: the owner writes it
// and closes its end, the program that pastes reads until the end. Both
// sides here are bounded in time, so that a partner that stalls never holds
// the clipboard's thread for long.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

using TransferClock = std::chrono::steady_clock;

enum class ReadEnd { complete, late, toolarge, failed };

struct PipeRead {
  ReadEnd end = ReadEnd::failed;
  std::string data;
};

// Reads `fd` until its writer closes it, `deadline` passes, or more than
// `limit` bytes came.
PipeRead readpipe(int fd, TransferClock::time_point deadline, std::size_t limit);

// Writes all of `data` to `fd` unless the reader goes away or `deadline`
// passes first; true when all went.
bool writepipe(int fd, std::string_view data, TransferClock::time_point deadline);

}  // namespace wl
