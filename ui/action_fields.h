#pragma once
// The item editor's side of an action's record: which fields each action kind
// shows and how their texts become the record's `text`, the trigger rule, the
// description rule and the "use in action menu" flag. Plain text rules, no
// widgets, so that they can be tested on their own.

#include <cstddef>
#include <string>
#include <string_view>

#include "library/node.h"

namespace wl {

// The action kinds as `aditional1` holds them.
inline constexpr char kAutoText = '0';
inline constexpr char kOpenFolder = '1';
inline constexpr char kStartApplication = '2';
inline constexpr char kLaunchFile = '3';
inline constexpr char kLogin = '4';

// The kind the editor opens a record as: its `aditional1` when that is one of
// the five kinds, Auto Text otherwise (an empty kind included).
char editorkind(const mynode& record);
inline bool isactionkind(char kind) {
  return kind >= kAutoText && kind <= kLogin;
}

// What the kind's layout shows, as `prepareactionform` sets it.
struct KindLayout {
  std::string_view firstcaption;   // `Label8`: the text box's or the first field's label
  bool firstfield;                 // `suiEdit3` shown (else it holds "txt", hidden)
  bool secondfield;                // `suiEdit4` and `Label10` shown
  std::string_view secondcaption;  // `Label10`: "Parameter" or "Password"
  bool masked;                     // the second field shows "*" for each character
  bool textbox;                    // `suiMemo1` shown
  bool browse;                     // "Browse" shown
  bool activeprograms;             // "Active Programs" shown
};
const KindLayout& kindlayout(char kind);

// The hidden first field of an Auto Text; it shows the text picture.
inline constexpr std::string_view kAutoTextMarker = "txt";

// The editor's content fields. `text` is the text box's text with "\n" line
// breaks, as the box holds it.
struct ActionFields {
  std::string first;   // path, address, application or user name
  std::string second;  // parameter or password
  std::string text;    // Auto Text
};

// Opening for editing: the fields filled from `text` by kind. Only the kind's
// own fields are filled; the others stay empty.
ActionFields fieldsfromcontent(char kind, std::string_view text);

// Ok: the record's `text` joined from the fields, or the caption of the first
// empty field that the kind needs (only the empty text counts as missing).
struct JoinedContent {
  std::string text;
  std::string_view missing;  // a field's caption, or empty when none is missing
};
JoinedContent contentfromfields(char kind, const ActionFields& fields);

// The text box shows line breaks; the record keeps them as CR LF. Any of
// CR LF, CR and LF counts as one line break.
std::string textboxlines(std::string_view text);
std::string recordlines(std::string_view textboxtext);

// `checktrigger`'s rule: the number of characters that no trigger may hold
// (space and the word separators; characters beyond code 255 always pass).
std::size_t offendingcharacters(std::u32string_view trigger);
inline constexpr std::string_view kTriggerWarning =
    "A trigger cannot contain any of the following characters:\r\nspace . , ? ! : ;";

// A description that holds nothing but spaces and control characters.
bool blankdescription(std::u32string_view description);

// The flag string Ok writes: a new action's twenty flags, or an edited
// action's own with only the first changed (an empty one counts as twenty
// "0").
std::string newactionflags(bool useinmenu);
std::string editedactionflags(std::string_view flags, bool useinmenu);

}  // namespace wl
