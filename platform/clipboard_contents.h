#pragma once
// What a selection (the clipboard, or the PRIMARY selection that terminals
// paste) held: every format its owner offered, each with its own data, so
// that a program pasting after a restore gets what it would have got before.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// Saving the user's clipboard delays the expansion: it waits this long at most
// in all, and keeps this many bytes at most in all.
inline constexpr int kSaveTimeBoundMs = 100;
inline constexpr std::size_t kSaveSizeBound = std::size_t{64} << 20;

struct SaveBounds {
  int timems = kSaveTimeBoundMs;
  std::size_t bytes = kSaveSizeBound;
};

// One format with the data its owner gave for it.
struct ClipboardFormat {
  std::string target;  // the name a program asks for: "UTF8_STRING", "image/png", "text/html"
  std::string type;    // the type the data came as (often the target itself)
  int bits = 8;        // the size of one item: 8, 16 or 32
  std::string data;    // the items as the desktop's selection service hands them over
  bool operator==(const ClipboardFormat&) const = default;
};

struct ClipboardContents {
  std::vector<ClipboardFormat> formats;  // empty: no owner, or an owner that gave nothing
  std::vector<std::string> leftout;      // offered, not kept: not in time, or past the size bound
  bool ours = false;                     // this program's paste text, still there
  bool operator==(const ClipboardContents&) const = default;

  bool empty() const { return formats.empty(); }
  // The text among the formats (UTF-8), or nothing.
  std::optional<std::string> text() const;
};

// The selections saved before a paste.
struct SavedSelections {
  ClipboardContents clipboard;
  std::optional<ClipboardContents> primary;  // saved when the paste takes PRIMARY too
  bool operator==(const SavedSelections&) const = default;
};

// Targets that describe the selection or act on it rather than carry its
// contents (TARGETS, MULTIPLE, TIMESTAMP, SAVE_TARGETS, DELETE, ...): never
// saved, never converted.
bool isprotocoltarget(std::string_view target);
// Targets that carry the contents as text, the UTF-8 ones first.
bool istexttarget(std::string_view target);
bool isutf8texttarget(std::string_view target);

}  // namespace wl
