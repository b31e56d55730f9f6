#pragma once
// Every CR and LF of a text, found in one pass sixteen bytes at a time,
// together with whether the text is plain ASCII. A record's breaks fit
// without allocating.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/byte_blocks.h"

namespace wl {

class LineBreaks {
 public:
  explicit LineBreaks(std::string_view text);

  // True when no byte of the text is above 127.
  bool ascii() const { return ascii_; }
  std::size_t size() const { return count_; }
  // The position in the text of the break numbered `index`, in text order.
  std::size_t operator[](std::size_t index) const {
    return index < kLocal ? local_[index] : more_[index - kLocal];
  }

 private:
  static constexpr std::size_t kLocal = 64;
  // Adds the breaks of the block at `at`, one bit per byte.
  void addblock(std::uint32_t breaks, std::size_t at) {
    if (count_ + ByteBlock::kSize > kLocal) return addspilling(breaks, at);
    // Room for a whole block: the usual case, without a check per break.
    std::size_t count = count_;
    for (; breaks != 0; breaks &= breaks - 1) {
      local_[count++] = at + static_cast<std::size_t>(std::countr_zero(breaks));
    }
    count_ = count;
  }
  void addspilling(std::uint32_t breaks, std::size_t at);

  std::array<std::size_t, kLocal> local_;
  std::vector<std::size_t> more_;  // the breaks after the first kLocal
  std::size_t count_ = 0;
  bool ascii_ = true;
};

}  // namespace wl
