#pragma once
// The characters typed since the last word boundary, as UTF-8. One character
// counts one, whatever its encoded length.

#include <string>
#include <string_view>

namespace wl {

class WordBuffer {
 public:
  WordBuffer() { text_.reserve(kInitialCapacity); }

  std::string_view text() const { return text_; }
  bool empty() const { return text_.empty(); }
  // Keeps the storage, so that typing never allocates once a word of this
  // length has been seen.
  void clear() { text_.clear(); }
  void append(std::string_view characters) { text_.append(characters); }
  // Drops the last character (all of its bytes); nothing when empty.
  void removelastcharacter();

 private:
  static constexpr std::size_t kInitialCapacity = 256;
  std::string text_;
};

}  // namespace wl
