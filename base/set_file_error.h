#pragma once
// The error every set-file and tree-stream failure raises, with its message.

#include <stdexcept>
#include <string>

namespace wl {

class SetFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace setfilemessage {
inline constexpr const char* kNotEnoughData =
    "Unable to load tree structure, not enough data available.";
inline constexpr const char* kWrongFormat = "Unable to load tree structure, the format is wrong.";
inline constexpr const char* kUnknownVersion =
    "Unable to load tree structure, the version is unknown.";
inline constexpr const char* kAnchorMissing =
    "Stream data corrupt. A node's anchor chunk is missing.";
inline constexpr const char* kDataAfterEnd =
    "Stream data corrupt. Unexpected data after node's end position.";
inline constexpr const char* kReadError = "Stream read error";
inline constexpr const char* kShortRecord =
    "Stream data corrupt. A record has fewer than six lines.";
}  // namespace setfilemessage

}  // namespace wl
