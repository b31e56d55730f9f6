#include "library/node.h"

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

std::string asoneline(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace wl
