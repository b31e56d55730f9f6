#pragma once
// The desktop clipboard, text only.
//
// Text is UTF-8 here; line breaks pass unchanged in both directions.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wl {

// Raised when the clipboard cannot be opened or read or written.
class ClipboardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text, or nothing when it holds no text (only a picture,
  // files, or nothing at all). Raises ClipboardError.
  virtual std::optional<std::string> text() = 0;

  // Replaces everything the clipboard holds with `text`. The program keeps
  // answering other programs' requests for it, also while the GUI thread
  // sleeps (Clock::sleep). Raises ClipboardError.
  virtual void settext(std::string_view text) = 0;

  // Tells `observer`, on a thread of the clipboard's own, each time another
  // program has fetched the text of the last settext (a request for the list
  // of formats does not count); its argument is the window that asked.
  using FetchObserver = std::function<void(std::uint64_t requestor)>;
  virtual void setfetchobserver(FetchObserver observer) = 0;
};

}  // namespace wl
