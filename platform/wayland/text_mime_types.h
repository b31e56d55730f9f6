#pragma once
// Text on a Wayland clipboard: the MIME types it is offered under and read
// from. Wayland programs take every text type as UTF-8, the X names too
// (XWayland hands them on that way).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard_contents.h"

namespace wl {

// The formats that offer `text`, best first; with `secret` also the mark
// that tells clipboard managers to keep no copy.
std::vector<ClipboardFormat> textmimeformats(std::string_view text, bool secret);

// The text type to read among `offered`, the best there is, or nothing when
// none carries text.
std::optional<std::string> choosetextmime(const std::vector<std::string>& offered);

// A fetch of `mime` takes the text itself (not only the password mark).
bool carriestext(std::string_view mime);

}  // namespace wl
