#pragma once
// The typing engine: turns key events into words, matches finished words
// against the triggers, and performs actions in the window the user types in.
//
// One Engine is owned by the main window and lives as long as it; everything
// runs on the GUI thread. The engine reaches the desktop only through the
// Desktop services. Text is characters, not bytes: a trigger of n characters
// is erased with n Backspaces and Backspace drops one character, whatever the
// characters' encoded length.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action_menu.h"
#include "engine/input_prompt.h"
#include "engine/key_event.h"
#include "engine/key_sets.h"
#include "engine/placeholders.h"
#include "engine/word_buffer.h"
#include "library/trigger_index.h"
#include "platform/desktop.h"
#include "settings/options.h"
#include "settings/terminal_classes.h"

namespace wl {

// Who performs an action: a typed trigger or the action menu (none), or a
// command that the user did not type (the tray's Favorites menu, the actions
// list's Execute command).
enum class Sender { none, trayfavorites, listexecute };

// The menu a chosen entry belongs to.
enum class MenuOrigin { actionmenu, screenedge, tray, picker };

class Engine {
 public:
  // Answers whether a program name (the file name of its executable, or the
  // app id of its window) is ticked in the program-restriction list
  // (`ignorenames`); the comparison ignores letter case.
  using ProgramListed = std::function<bool(std::string_view name)>;
  // Sees every key event first, presses and releases alike (diagnostics view).
  using KeyObserver = std::function<void(const TKeyStates&, const TKeyNames&)>;

  // The options and the trigger index are read live; both outlive the engine.
  // The user's own list of terminals is "terminals.txt" in `settingsfolder`
  // (none without a folder: the built-in list alone counts).
  Engine(const Desktop& desktop, const Options& options, const TriggerIndex& triggerindex,
         const std::filesystem::path& settingsfolder = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void setactionmenu(ActionMenu* menu) { menu_ = menu; }
  // Without a prompt, #{input:LABEL} placeholders are filled with empty text.
  void setinputprompt(InputPrompt* prompt) { prompt_ = prompt; }
  void setprogramlisted(ProgramListed listed) { programlisted_ = std::move(listed); }
  void setkeyobserver(KeyObserver observer) { keyobserver_ = std::move(observer); }

  // Key path.
  void CPKeyHook1Key(const TKeyStates& AKeyStates, const TKeyNames& AKeyNames);
  void ProcessKeyEvent(std::string_view AKeyName, bool isVirtual, std::uint8_t vk_code);
  // Rebuilds the action-key set from the options; empty until first called.
  void setvk_triggers() { vktriggers_ = buildvktriggers(options_); }
  // A mouse-button press, a paste: the word typed so far is over.
  void emptywordbuffer() { wordbuffer_.clear(); }

  // Matching and replacement.
  void checkandreplace(std::string_view wrd);
  void fillresults(std::string_view wrd);
  std::string GetProcessIDPath(ProcessId ProcID);
  void deletelastword(std::string_view w);
  std::size_t erasecount(std::string_view w);
  void sendbackspace(std::size_t n);
  // `secret`: a password, which clipboard managers are told not to keep.
  void pastetext(std::string_view t, bool secret = false);
  // The two halves of pastetext: the text offered on the clipboard (for a
  // terminal when the target is one), then the paste keys for that target.
  void offerpaste(std::string_view t, bool secret = false);
  // `releasemodifiers` false: the erase just before has let go of them.
  void sendpaste(bool releasemodifiers = true);
  void saveclipboard();
  // saveclipboard and offerpaste(t) in one turn of the clipboard, under way
  // when this returns; its saved contents go to keepsaved.
  Clipboard::Exchange beginsaveandoffer(std::string_view t);
  // Keeps `now` as the user's clipboard to put back after the paste.
  void keepsaved(SavedSelections now);
  void restoreclipboard();

  // Performs one action node (see Sender for the difference a sender makes).
  // An Auto Text with #{input:LABEL} placeholders first asks for their
  // values (InputPrompt) and is performed once they are entered; the
  // trigger stays as typed until then.
  void doaction(TreeNode& node, Sender sender = Sender::none);
  // The actions list's Execute of an Auto Text: its text, placeholders
  // filled in, goes to the clipboard.
  void copyautotext(const TreeNode& node);

  // What the input prompt reports: the values, one per label asked for, or
  // no values at all. The focus goes back to the window the trigger was
  // typed in; with values the action is performed there.
  void inputsentered(std::vector<std::string> values);
  void inputscancelled();
  bool inputpending() const { return pendinginput_.has_value(); }

  // What a menu reports. menuopened: the action menu or the screen-edge
  // Favorites menu popped up and holds the keyboard. menuclosed: it closed,
  // with or without a choice; the focus goes back to targetwindow.
  // performmenuentry: an action entry was chosen (after menuclosed).
  void menuopened();
  void menuclosed();
  void performmenuentry(TreeNode& node, MenuOrigin origin);
  // An action chosen in the search picker goes to `before`, the window that
  // was active when the picker opened: nothing was typed there to erase.
  void performpicked(TreeNode& node, WindowHandle before);
  void setmenumode(bool on) { menumode_ = on; }
  void setskiperase(bool on) { skiperase_ = on; }
  void settargetwindow(WindowHandle window) { targetwindow_ = window; }

  std::string_view wordbuffer() const { return wordbuffer_.text(); }
  WindowHandle targetwindow() const { return targetwindow_; }
  const std::string& lastkey() const { return lastkey_; }
  bool menumode() const { return menumode_; }
  bool returnfocus() const { return returnfocus_; }
  std::int64_t lastforward() const { return lastforward_; }
  std::span<TreeNode* const> results() const { return results_; }
  bool groupmatched() const { return groupmatched_; }
  const std::string& lastword() const { return lastword_; }
  bool skiperase() const { return skiperase_; }
  const SavedSelections& savedclip() const { return savedclip_; }
  bool forcerestore() const { return forcerestore_; }
  const std::string& launchpath() const { return launchpath_; }
  const std::string& launchparams() const { return launchparams_; }
  const KeySet& vk_triggers() const { return vktriggers_; }

 private:
  void processmenukey(std::string_view keyname);
  void processnormalkey(std::string_view keyname, bool isvirtual, std::uint8_t vkcode);
  bool mayactinforeground();
  void pressandrelease(std::uint8_t vkcode);
  // Waits until the target has fetched the text of the last paste, at most
  // a second: only then is the paste over. Without "Quick expansion" the
  // next step also waits until `atleastms` after the paste keystroke.
  void awaitpaste(int atleastms = 0);
  // A fixed pause, skipped with "Quick expansion": the step after it is safe
  // as soon as the desktop says so.
  void fixedpause(int milliseconds);
  bool quick() const;
  // Puts the saved clipboard text back once the target has fetched the
  // pasted text, or at the latest five seconds after the paste.
  void restoreoncefetched();
  bool pastesinterminal();
  // The word typed so far would expand into a paste: the clipboard is read
  // now, while the user reaches for the action key.
  void readclipboardahead();
  // The steps of doaction once nothing is left to ask.
  void perform(std::string_view kind, const std::string& text, Sender sender,
               std::span<const std::string> inputs);
  // Asks for the values of the text's input placeholders, if it has any and
  // placeholders are on: true when the question is out.
  bool askforinputs(const mynode& record, Sender sender);
  // The text to insert, its placeholders filled in when they are on.
  // #{clipboard} is the clipboard's text as saved before the paste, or, when
  // nothing is pasted, as it is now.
  enum class ClipboardSource { saved, current };
  FilledText filltext(const std::string& text, std::span<const std::string> inputs,
                      ClipboardSource clipboard);
  // Whether filltext puts the clipboard's text into `text`.
  bool wantsclipboard(const std::string& text) const;
  // After the paste: the caret moves back to the text's #{cursor}.
  void movecaretback(std::size_t steps);
  // Makes `window` the foreground window and waits, a second at most, until
  // the desktop says it is.
  void returnto(WindowHandle window);
  void autotext(const std::string& text, Sender sender, std::span<const std::string> inputs);
  // Auto Text with "Quick expansion"
  void quickautotext(const std::string& text, std::span<const std::string> inputs);
  // Auto Text through the input method's commit
  void committedautotext(const std::string& text, std::span<const std::string> inputs);
  void login(const std::string& text, Sender sender);
  void committedlogin(const std::string& text);  // through the input method
  void launch(const std::string& text);
  void Timer1Timer();
  void Timer4Timer();
  void Timer5Timer();

  Desktop desktop_;
  const Options& options_;
  const TriggerIndex& triggerindex_;
  ActionMenu* menu_ = nullptr;
  InputPrompt* prompt_ = nullptr;
  ProgramListed programlisted_;
  KeyObserver keyobserver_;

  WordBuffer wordbuffer_;
  WindowHandle targetwindow_ = kNoWindow;
  std::string lastkey_;
  bool menumode_ = false;
  bool returnfocus_ = false;
  std::int64_t lastforward_ = -1;
  KeySet vktriggers_;

  std::vector<TreeNode*> results_;
  std::vector<TreeNode*> groupresults_;
  bool groupmatched_ = false;
  std::string lastword_;
  bool skiperase_ = false;
  SavedSelections savedclip_;  // the user's clipboard, every format of it
  bool forcerestore_ = false;
  struct Paste {
    std::uint64_t fetches = 0;  // the target's fetches before the paste keystroke
    WindowHandle target = kNoWindow;
    std::int64_t time = 0;  // of the paste keystroke
  };
  Paste lastpaste_;
  bool pasteinterminal_ = false;  // the target of the text offered last
  bool restorepending_ = false;   // a paste's restore is planned and has not run yet
  std::string ownpath_;           // this program's executable, which never changes while it runs
  TerminalClasses terminals_;     // built in, and terminals.txt in the settings folder

  std::string launchpath_;
  std::string launchparams_;

  // An Auto Text that waits for the values of its input placeholders, with
  // what it needs of the moment its trigger was typed.
  struct PendingInput {
    std::string text;
    Sender sender = Sender::none;
    std::string lastword;
    std::string lastkey;
    bool skiperase = false;
    WindowHandle target = kNoWindow;
  };
  std::optional<PendingInput> pendinginput_;

  std::unique_ptr<OneShotTimer> timer1_;     // 100 ms after a paste: end the word, plan the restore
  std::unique_ptr<OneShotTimer> timer4_;     // 1000 ms later: the saved clipboard text goes back
  std::unique_ptr<OneShotTimer> timer5_;     // 20 ms: open the launch request
  std::unique_ptr<OneShotTimer> fetchpoll_;  // the restore waits for the target's fetch
};

}  // namespace wl
