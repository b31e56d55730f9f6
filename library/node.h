#pragma once
// The node record kept for every group and action of the item tree.

#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

// Seven UTF-8 fields, in the order the record section of a set file stores them.
struct mynode {
  std::string folder;       // group name; empty for an action
  std::string description;  // action description
  std::string abb;          // trigger
  std::string aditional1;   // action kind digit, empty reads as "0"
  std::string aditional2;   // run-time picture cache, never stored
  std::string aditional3;   // flag string
  std::string text;         // action content
  bool operator==(const mynode&) const = default;
};

// Every node the program creates starts with these twenty flags.
inline constexpr std::string_view kFreshFlags = "00000000000000000000";
inline constexpr std::size_t kFlagUseInMenu = 1;  // actions: menus show the description
inline constexpr std::size_t kFlagFavorite = 2;   // top-level groups: ticked favorite

// A node is a group exactly when its folder is not empty.
inline bool isgroup(const mynode& record) {
  return !record.folder.empty();
}

// Position is counted from 1; a position past the end reads '0'.
char flagat(std::string_view flags, std::size_t position);
inline bool flagset(std::string_view flags, std::size_t position) {
  return flagat(flags, position) == '1';
}
// Writes one flag; a string too short for the position is padded with '0' first.
void setflag(std::string& flags, std::size_t position, bool on);

// The action kind digit of a record, with an empty kind read as '0'.
char actionkind(const mynode& record);

// Every field but `text` is stored on one line of its own and so cannot hold
// a line break: `text` with each CR and each LF as a space.
inline constexpr std::string_view kLineBreaks = "\r\n";
// Where the first CR or LF at or after `from` stands; `text.size()` when there
// is none. Sixteen bytes at a time: set files are mostly text between breaks.
std::size_t findlinebreak(std::string_view text, std::size_t from);
inline bool haslinebreak(std::string_view text) {
  return findlinebreak(text, 0) < text.size();
}
std::string asoneline(std::string_view text);

}  // namespace wl
