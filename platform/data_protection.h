#pragma once
// Per-user protection of data at rest (the working set holds passwords).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wl {

class DataProtection {
 public:
  virtual ~DataProtection() = default;
  // The protected form of `plain`, or nothing when protection is unavailable.
  virtual std::optional<std::vector<std::uint8_t>> protect(std::span<const std::uint8_t> plain) = 0;
  // The plain bytes, or nothing when the data was not protected for this user
  // or has been changed.
  virtual std::optional<std::vector<std::uint8_t>> unprotect(
      std::span<const std::uint8_t> protectedbytes) = 0;
};

}  // namespace wl
