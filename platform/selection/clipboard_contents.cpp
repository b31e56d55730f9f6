#include "platform/clipboard_contents.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/utf.h"

namespace wl {
namespace {

constexpr std::array<std::string_view, 7> kProtocolTargets = {
    "TARGETS", "MULTIPLE",         "TIMESTAMP",      "SAVE_TARGETS",
    "DELETE",  "INSERT_SELECTION", "INSERT_PROPERTY"};
constexpr std::array<std::string_view, 2> kUtf8TextTargets = {"UTF8_STRING",
                                                              "text/plain;charset=utf-8"};
// Latin-1 (STRING, text/plain) or the owner's choice (TEXT).
constexpr std::array<std::string_view, 4> kOtherTextTargets = {"STRING", "TEXT", "text/plain",
                                                               "COMPOUND_TEXT"};

bool among(std::string_view target, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), target) != names.end();
}

std::string latin1to8(std::string_view bytes) {
  std::string text;
  char encoded[4];
  for (char byte : bytes) {
    text.append(encoded, encodeutf8(static_cast<unsigned char>(byte), encoded));
  }
  return text;
}

}  // namespace

bool isprotocoltarget(std::string_view target) {
  return among(target, kProtocolTargets);
}

bool isutf8texttarget(std::string_view target) {
  return among(target, kUtf8TextTargets);
}

bool istexttarget(std::string_view target) {
  return isutf8texttarget(target) || among(target, kOtherTextTargets);
}

std::optional<std::string> ClipboardContents::text() const {
  const ClipboardFormat* latin1 = nullptr;
  for (const ClipboardFormat& format : formats) {
    if (format.bits != 8) continue;
    if (isutf8texttarget(format.target)) return format.data;
    if (!latin1 && (format.target == "STRING" || format.target == "text/plain")) latin1 = &format;
  }
  if (latin1) return latin1to8(latin1->data);
  return std::nullopt;
}

}  // namespace wl
