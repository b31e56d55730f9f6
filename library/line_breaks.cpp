#include "library/line_breaks.h"

namespace wl {

LineBreaks::LineBreaks(std::string_view text) {
  std::uint32_t highbits = 0;
  std::size_t at = 0;
  for (; at + ByteBlock::kSize <= text.size(); at += ByteBlock::kSize) {
    const ByteBlock block(text.data() + at);
    highbits |= block.highbits();
    addblock(block.equalto('\r') | block.equalto('\n'), at);
  }
  std::uint32_t tailbreaks = 0;
  for (std::size_t i = 0; at + i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    highbits |= byte & 0x80u;
    if (byte == '\r' || byte == '\n') tailbreaks |= 1u << i;
  }
  addblock(tailbreaks, at);
  ascii_ = highbits == 0;
}

void LineBreaks::addspilling(std::uint32_t breaks, std::size_t at) {
  for (; breaks != 0; breaks &= breaks - 1) {
    const std::size_t position = at + static_cast<std::size_t>(std::countr_zero(breaks));
    if (count_ < kLocal) {
      local_[count_] = position;
    } else {
      more_.push_back(position);
    }
    ++count_;
  }
}

}  // namespace wl
