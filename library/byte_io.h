#pragma once
// Little-endian reading and writing over byte buffers.

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "base/set_file_error.h"
#include "base/wiping_bytes.h"

namespace wl {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t position() const { return pos_; }
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool atend() const { return pos_ >= data_.size(); }
  void seek(std::size_t position) { pos_ = position < data_.size() ? position : data_.size(); }

  // Reading past the end raises "Stream read error".
  std::span<const std::uint8_t> take(std::size_t count) {
    if (count > remaining()) throw SetFileError(setfilemessage::kReadError);
    auto part = data_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  // Takes up to `count` bytes, fewer when the data ends first.
  std::span<const std::uint8_t> takeatmost(std::size_t count) {
    return take(count < remaining() ? count : remaining());
  }
  std::uint8_t u8() { return take(1)[0]; }
  std::uint16_t u16() {
    auto b = take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::uint32_t u32() {
    auto b = take(4);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  Bytes& bytes() { return bytes_; }
  std::size_t position() const { return bytes_.size(); }

  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(value >> shift));
  }
  void append(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  void append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  // Overwrites a 32-bit value written earlier (chunk sizes are known only later).
  void patchu32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

 private:
  Bytes bytes_;
};

}  // namespace wl
