#include "engine/word_buffer.h"

namespace wl {

void WordBuffer::removelastcharacter() {
  // Continuation bytes look like 10xxxxxx; the character starts before them.
  while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) {
    text_.pop_back();
  }
  if (!text_.empty()) text_.pop_back();
}

}  // namespace wl
