#pragma once
// Sixteen bytes looked at together: which of them equal a value, which have
// their high bit set, as a bit mask with bit i for byte i. SSE2 where the
// processor has it, a plain loop elsewhere.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wl {

class ByteBlock {
 public:
  static constexpr std::size_t kSize = 16;

  // Reads kSize bytes from `at`, which need not be aligned.
  explicit ByteBlock(const char* at) {
#if defined(__SSE2__)
    bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
#else
    std::memcpy(bytes_, at, kSize);
#endif
  }

  std::uint32_t equalto(char value) const {
#if defined(__SSE2__)
    return maskof(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(value)));
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kSize; ++i) mask |= std::uint32_t{bytes_[i] == value} << i;
    return mask;
#endif
  }

  // The bytes that are not ASCII.
  std::uint32_t highbits() const {
#if defined(__SSE2__)
    return maskof(bytes_);
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kSize; ++i) {
      mask |= std::uint32_t{static_cast<unsigned char>(bytes_[i]) >= 0x80} << i;
    }
    return mask;
#endif
  }

 private:
#if defined(__SSE2__)
  static std::uint32_t maskof(__m128i bytes) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
  }
  __m128i bytes_;
#else
  char bytes_[kSize];
#endif
};

}  // namespace wl
