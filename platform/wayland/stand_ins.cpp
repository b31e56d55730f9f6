#include "platform/wayland/stand_ins.h"

namespace wl {
namespace {

constexpr const char* kUnreachable = "the clipboard of a Wayland session is not reachable yet";

}  // namespace

std::optional<std::string> UnreachableClipboard::text() {
  throw ClipboardError(kUnreachable);
}

void UnreachableClipboard::settext(std::string_view /*text*/, TextOffer /*offer*/) {
  throw ClipboardError(kUnreachable);
}

SavedSelections UnreachableClipboard::save(bool /*primary*/) {
  return {};
}

void UnreachableClipboard::restore(const SavedSelections& /*saved*/) {
  throw ClipboardError(kUnreachable);
}

}  // namespace wl
