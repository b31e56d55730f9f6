#pragma once
// A desktop that exists only in memory: it records every call with the
// virtual time (CallLog), answers queries from state that a test sets, and
// runs on a VirtualClock.

#include <map>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "platform/fake/call_log.h"
#include "platform/fake/virtual_clock.h"

namespace wl {

class FakeDesktop : public KeyboardOutput,
                    public Clipboard,
                    public WindowSystem,
                    public ProcessInfo,
                    public Shell,
                    public OwnWindows,
                    public PasteFetches {
 public:
  // The program's own executable and the window that owns its popup menus.
  static constexpr std::string_view kOwnPath = "/opt/wordloom/wordloom";
  static constexpr WindowHandle kPopupMenuOwner = 900;

  FakeDesktop();

  Desktop desktop();
  CallLog& log() { return log_; }
  const CallLog& log() const { return log_; }
  VirtualClock& clock() { return clock_; }

  // The foreground window becomes `window`, of a process running `path`.
  void focus(WindowHandle window, std::string path);
  // The window's WM_CLASS names (none until set).
  void setwindowclass(WindowHandle window, std::vector<std::string> names) {
    windowclasses_[window] = std::move(names);
  }
  // The window's app id, as a Wayland desktop gives it (none until set).
  void setappid(WindowHandle window, std::string appid) { appids_[window] = std::move(appid); }
  // A selection as another program offers it: each format with the virtual
  // milliseconds its owner takes to deliver it. No formats: no owner.
  struct OfferedFormat {
    ClipboardFormat format;
    int delayms = 0;
  };
  // The clipboard holds `text` as UTF-8 text, or nothing at all.
  void setclipboard(std::optional<std::string> text);
  void setclipboard(std::vector<OfferedFormat> formats) { clipboard_ = {std::move(formats)}; }
  void setprimary(std::optional<std::string> text);
  // The text on the clipboard, or nothing (nothing there, or only a picture).
  std::optional<std::string> clipboard() const { return clipboard_.contents().text(); }
  ClipboardContents clipboardcontents() const { return clipboard_.contents(); }
  std::optional<std::string> primary() const { return primary_.contents().text(); }
  // Whether the selections hold this program's own data (a text it put
  // there, or a restore), with the marks of its last settext.
  bool clipboardours() const { return clipboard_.ours; }
  bool primaryours() const { return primary_.ours; }
  const TextOffer& lastoffer() const { return lastoffer_; }
  // Every clipboard access raises ClipboardError while failing.
  void setclipboardfailing(bool failing) { clipboardfailing_ = failing; }
  void seteditingopen(bool open) { editingopen_ = open; }
  // The focused field takes text from an input method (committext).
  void setcommitting(bool committing) { committing_ = committing; }
  // The target fetches the text of each paste `milliseconds` after its
  // keystroke; nothing: it never does.
  void setfetchdelay(std::optional<int> milliseconds) { fetchdelay_ = milliseconds; }

  // KeyboardOutput
  void sendkey(std::uint8_t vk, bool down) override;
  void typecharacter(char32_t character) override;
  void releaseheldmodifiers() override;
  bool cancommittext() override { return committing_; }
  void committext(std::size_t erase, std::string_view text) override;
  void holdtyping() override;
  void releasetyping() noexcept override;
  // Clipboard
  std::optional<std::string> text() override;
  void settext(std::string_view text, TextOffer offer = {}) override;
  SavedSelections save(bool primary) override;
  void prefetch(bool primary) override;
  void restore(const SavedSelections& saved) override;
  void setfetchobserver(FetchObserver observer) override { fetchobserver_ = std::move(observer); }
  // WindowSystem
  WindowHandle foregroundwindow() override;
  std::optional<ProcessId> windowprocess(WindowHandle window) override;
  std::vector<std::string> windowclass(WindowHandle window) override;
  std::string windowappid(WindowHandle window) override;
  bool setforegroundwindow(WindowHandle window) override;
  // ProcessInfo
  std::string executablepath(ProcessId process) override;
  std::string ownexecutablepath() override;
  // Shell
  void open(const std::string& target, std::span<const std::string> arguments) override;
  // OwnWindows
  bool editingopen() override;
  WindowHandle popupmenuowner() override;
  // PasteFetches: the fetches so far are the pastes whose fetch time is past.
  std::uint64_t mark() override;
  bool fetchedsince(std::uint64_t mark, WindowHandle window) override;
  bool waitforfetch(std::uint64_t mark, WindowHandle window, int timeoutms) override;

 private:
  void record(std::string name, std::vector<std::string> arguments = {});
  void query(const char* name);
  void checkclipboard();

  CallLog log_;
  VirtualClock clock_{log_};
  WindowHandle foreground_ = kNoWindow;
  std::map<WindowHandle, std::string> windowpaths_;  // each window a process of its own
  std::map<WindowHandle, std::vector<std::string>> windowclasses_;
  std::map<WindowHandle, std::string> appids_;
  struct Selection {
    std::vector<OfferedFormat> formats;
    bool ours = false;
    bool paste = false;
    ClipboardContents contents() const;
  };
  void restore(Selection& selection, const ClipboardContents& contents);

  Selection clipboard_;
  Selection primary_;
  TextOffer lastoffer_;
  bool clipboardfailing_ = false;
  bool editingopen_ = false;
  bool committing_ = false;
  FetchObserver fetchobserver_;
  std::optional<int> fetchdelay_ = 0;
  std::vector<std::int64_t> pastes_;  // the times of the paste keystrokes
};

}  // namespace wl
