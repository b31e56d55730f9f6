#pragma once
// The CLIPBOARD and PRIMARY selections, served from a thread of its own on a
// connection of its own: other programs that paste ask the owner for the
// data, and this thread answers them also while the GUI thread sleeps inside
// an expansion. When the program ends while it owns the clipboard, the
// contents go to a running clipboard manager (SAVE_TARGETS), so the user's
// clipboard outlives the program.

#include <functional>
#include <memory>

#include "platform/clipboard.h"
#include "platform/x11/x_worker.h"

namespace wl {

class X11Clipboard : public Clipboard {
 public:
  explicit X11Clipboard(SaveBounds bounds = {});
  ~X11Clipboard() override;
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  std::optional<std::string> text() override;
  void settext(std::string_view text, TextOffer offer = {}) override;
  SavedSelections save(bool primary) override;
  Exchange beginexchange(bool primary, std::string_view text, TextOffer offer) override;
  void prefetch(bool primary) override;
  void restore(const SavedSelections& saved) override;
  void setfetchobserver(FetchObserver observer) override;

 private:
  class Session;  // the thread's side: windows and owned selections
  // Runs `job` on the clipboard thread and waits for it.
  void onthread(const std::function<void(Session&)>& job);
  XWorker::Handlers handlers();

  XWorker worker_;
  std::unique_ptr<Session> session_;  // made and destroyed while no thread runs
};

}  // namespace wl
