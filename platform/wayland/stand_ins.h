#pragma once
// What the Wayland backend answers where its own means are not built yet:
// each says so plainly rather than pretend. The clipboard (through
// zwlr_data_control_v1) and the window list (zwlr_foreign_toplevel_manager_v1)
// will take their places.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/paste_fetches.h"
#include "platform/windows.h"

namespace wl {

// No window is known: the engine never sees the window change.
class UnknownWindows : public WindowSystem {
 public:
  WindowHandle foregroundwindow() override { return kNoWindow; }
  std::optional<ProcessId> windowprocess(WindowHandle) override { return std::nullopt; }
  std::vector<std::string> windowclass(WindowHandle) override { return {}; }
  bool setforegroundwindow(WindowHandle) override { return false; }
};

// Every use of the clipboard fails with ClipboardError, which ends the
// expansion that tried (the engine's rule for a clipboard that cannot be
// opened); saving finds nothing to save.
class UnreachableClipboard : public Clipboard {
 public:
  std::optional<std::string> text() override;
  void settext(std::string_view text, TextOffer offer) override;
  SavedSelections save(bool primary) override;
  void restore(const SavedSelections& saved) override;
  void setfetchobserver(FetchObserver) override {}
};

// Nothing is put on the clipboard, so nothing is fetched and nothing waited for.
class NoPasteFetches : public PasteFetches {
 public:
  std::uint64_t mark() override { return 0; }
  bool fetchedsince(std::uint64_t, WindowHandle) override { return true; }
  bool waitforfetch(std::uint64_t, WindowHandle, int) override { return true; }
};

}  // namespace wl
