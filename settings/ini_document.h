#pragma once
// An INI file held line by line, so that rewriting one section leaves every
// other byte of the file as it was.
//
// Reading accepts LF and CR LF line ends, a UTF-8 byte-order mark (kept), a
// UTF-16LE byte-order mark (the text is converted and written back as UTF-8),
// blank lines, comment lines starting with ";" or "#", and lines of any other
// shape, which are ignored but kept. Section names and keys compare without
// regard to letter case; keys and values are trimmed of spaces and control
// characters.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

struct IniEntry {
  std::string key;
  std::string value;
  bool operator==(const IniEntry&) const = default;
};

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view content);

  // The file's bytes: what was read, with the replaced sections in place.
  std::string text() const;

  // The keys of the section, in file order. Every section of that name
  // counts; a key that occurs more than once counts once, with its first value.
  std::vector<IniEntry> section(std::string_view name) const;

  // Drops every section of that name and writes the section anew with these
  // entries, where the first of them stood (at the end when there was none).
  // Line breaks inside a value become spaces, so a value stays on its line.
  void replacesection(std::string_view name, std::span<const IniEntry> entries);

 private:
  void endlastline();

  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n", or empty for a last line without one
  };
  std::string bom_;
  std::vector<Line> lines_;
  std::string newline_ = "\n";  // the file's own line end, used for new lines
};

// The section name of a header line "[name]", or nothing for other lines.
std::optional<std::string_view> iniheadername(std::string_view line);

}  // namespace wl
