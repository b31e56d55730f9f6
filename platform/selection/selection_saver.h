#pragma once
// Saving selections within one time bound and one size bound: the text
// formats of every selection come first, so that text is never what a slow or
// huge owner pushes out; every other format follows in the owner's order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/clipboard_contents.h"
#include "platform/clock.h"

namespace wl {

// One selection as seen by a program that asks its owner for data.
class SelectionSource {
 public:
  enum class Outcome { delivered, refused, late, toolarge };
  struct Fetched {
    Outcome outcome = Outcome::refused;
    ClipboardFormat format;
  };

  virtual ~SelectionSource() = default;

  // The targets the owner offers, or nothing when the selection has no
  // owner. An owner that does not list its targets in time gets the text
  // targets tried. `deadline` is a Clock tick count.
  virtual std::optional<std::vector<std::string>> targets(std::int64_t deadline) = 0;
  // The data of one target, unless the owner refuses it, has not delivered
  // it all by `deadline`, or it would be more than `limit` bytes.
  virtual Fetched fetch(const std::string& target, std::int64_t deadline, std::size_t limit) = 0;
};

// The contents of each source, in the same order, read within the bounds
// (milliseconds of `clock`, bytes in all).
std::vector<ClipboardContents> saveselections(std::span<SelectionSource* const> sources,
                                              Clock& clock, SaveBounds bounds = {});

// A selection to save: the contents this program holds in it, or else the
// source that reads it from its owner.
struct SelectionToSave {
  std::optional<ClipboardContents> held;
  SelectionSource* source = nullptr;
};

// The clipboard and, when given, the PRIMARY selection: what this program
// holds is copied, the rest read within the bounds.
SavedSelections saveselections(SelectionToSave clipboard, std::optional<SelectionToSave> primary,
                               Clock& clock, SaveBounds bounds = {});

}  // namespace wl
