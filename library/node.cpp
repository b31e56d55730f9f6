#include "library/node.h"

#include <bit>

#include "base/byte_blocks.h"

namespace wl {

char flagat(std::string_view flags, std::size_t position) {
  if (position == 0 || position > flags.size()) return '0';
  return flags[position - 1];
}

void setflag(std::string& flags, std::size_t position, bool on) {
  if (position == 0) return;
  if (flags.size() < position) flags.resize(position, '0');
  flags[position - 1] = on ? '1' : '0';
}

char actionkind(const mynode& record) {
  return record.aditional1.empty() ? '0' : record.aditional1.front();
}

std::size_t findlinebreak(std::string_view text, std::size_t from) {
  for (; from + ByteBlock::kSize <= text.size(); from += ByteBlock::kSize) {
    const ByteBlock block(text.data() + from);
    if (const auto breaks = block.equalto('\r') | block.equalto('\n'); breaks != 0) {
      return from + static_cast<std::size_t>(std::countr_zero(breaks));
    }
  }
  for (; from < text.size(); ++from) {
    if (text[from] == '\r' || text[from] == '\n') return from;
  }
  return text.size();
}

std::string asoneline(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace wl
