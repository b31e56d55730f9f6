#include "platform/wayland/text_mime_types.h"

#include <algorithm>
#include <array>

namespace wl {
namespace {

constexpr std::array<std::string_view, 5> kTextMimes = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                        "text/plain", "TEXT", "STRING"};
constexpr std::string_view kPasswordHint = "x-kde-passwordManagerHint";

}  // namespace

std::vector<ClipboardFormat> textmimeformats(std::string_view text, bool secret) {
  std::vector<ClipboardFormat> formats;
  for (std::string_view mime : kTextMimes) {
    formats.push_back({std::string(mime), std::string(mime), 8, std::string(text)});
  }
  if (secret) {
    formats.push_back({std::string(kPasswordHint), std::string(kPasswordHint), 8, "secret"});
  }
  return formats;
}

std::optional<std::string> choosetextmime(const std::vector<std::string>& offered) {
  for (std::string_view mime : kTextMimes) {
    if (std::find(offered.begin(), offered.end(), mime) != offered.end()) return std::string(mime);
  }
  return std::nullopt;
}

bool carriestext(std::string_view mime) {
  return std::find(kTextMimes.begin(), kTextMimes.end(), mime) != kTextMimes.end();
}

}  // namespace wl
