#pragma once
// The clipboard and the primary selection on a wlroots compositor, through
// zwlr_data_control_v1, on a connection and a thread of its own: other
// programs that paste ask for the data through the compositor, and this
// thread answers them also while the GUI thread sleeps inside an
// expansion. The primary selection needs the protocol's version 2; with an
// older compositor it is left alone.
//
// Without a compositor, or one without data-control, every use fails with
// ClipboardError that says so (the engine then ends the expansion), and
// saving finds nothing to save.
//
// The compositor does not say who reads an offer: the fetch observer hears
// of every fetch of the paste text, with requestor 0.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_worker.h"

namespace wl {

class DataControlClipboard : public Clipboard {
 public:
  explicit DataControlClipboard(SaveBounds bounds = {});
  ~DataControlClipboard() override;
  DataControlClipboard(const DataControlClipboard&) = delete;
  DataControlClipboard& operator=(const DataControlClipboard&) = delete;

  std::optional<std::string> text() override;
  void settext(std::string_view text, TextOffer offer = {}) override;
  SavedSelections save(bool primary) override;
  void restore(const SavedSelections& saved) override;
  void setfetchobserver(FetchObserver observer) override;

 private:
  class Session;  // the thread's side: the device, the offers and our sources
  // Runs `job` on the clipboard thread and waits for it.
  void onthread(const std::function<void(Session&)>& job);

  WaylandConnection connection_;
  WaylandWorker worker_{connection_};
  std::unique_ptr<Session> session_;  // made and destroyed while no thread runs
  std::string unreachable_;           // why there is no session, or why it ended
  std::atomic<bool> lost_ = false;
};

}  // namespace wl
