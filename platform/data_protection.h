#pragma once
// Per-user protection of data at rest (the working set holds passwords).
// The library states what it needs; a platform service provides it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/wiping_bytes.h"

namespace wl {

class DataProtection {
 public:
  virtual ~DataProtection() = default;
  // The protected form of `plain`, or nothing when protection is unavailable.
  virtual std::optional<Bytes> protect(std::span<const std::uint8_t> plain) = 0;
  // The plain bytes, or nothing when the data was not protected for this user
  // or has been changed. They are wiped from memory when freed.
  virtual std::optional<Bytes> unprotect(std::span<const std::uint8_t> protectedbytes) = 0;
  // True when `bytes` start as this service's protected form does (whoever
  // they were protected for). Such a start is never that of a set file.
  virtual bool isprotectedform(std::span<const std::uint8_t> bytes) const = 0;
  // Where the user's key is kept, for messages; empty when there is no such place.
  virtual std::string keylocation() const = 0;
};

}  // namespace wl
