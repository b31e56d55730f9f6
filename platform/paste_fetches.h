#pragma once
// Whether the program in front has fetched the text that this program put on
// the clipboard for a paste. A paste keystroke only asks the target to fetch
// the text, which it may do much later: the paste is over once it has.

#include <cstdint>

#include "platform/windows.h"

namespace wl {

class PasteFetches {
 public:
  virtual ~PasteFetches() = default;

  // The fetches so far, taken just before a paste keystroke.
  virtual std::uint64_t mark() = 0;
  // True when the program of `window` has fetched the clipboard's text since
  // `mark` (any program when `window` is kNoWindow). Fetches by others, such
  // as a clipboard manager copying every new text, do not count.
  virtual bool fetchedsince(std::uint64_t mark, WindowHandle window) = 0;
  // Waits until fetchedsince holds, at most `timeoutms`; its answer. Blocks
  // the GUI thread as Clock::sleep does.
  virtual bool waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) = 0;
};

}  // namespace wl
