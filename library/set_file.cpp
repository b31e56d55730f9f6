#include "library/set_file.h"

#include <string.h>

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "base/trimming.h"
#include "base/utf.h"
#include "library/line_breaks.h"
#include "library/tree_stream.h"

namespace wl {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::uint32_t kWholeStream = 0x80000000u;

// A section length that is 0 (tree) or has its top bit set stands for the
// whole file; one larger than the bytes that follow is a read error.
std::span<const std::uint8_t> takesection(ByteReader& in, std::span<const std::uint8_t> file,
                                          bool zeroiswhole) {
  const std::uint32_t length = in.u32();
  if ((length & kWholeStream) != 0 || (zeroiswhole && length == 0)) return file;
  return in.take(length);
}

// The seven lines of a record, each ended by CR LF; the picture cache is never
// stored. The format has no escape for a line break in the first six: one that
// reached such a field all the same is written as a space, so that the record
// keeps its lines in their places.
template <typename Out>
void appendrecordlines(Out& out, const mynode& record) {
  const std::initializer_list<std::string_view> lines = {
      record.folder, record.description, record.abb, record.aditional1, {}, record.aditional3};
  for (const std::string_view line : lines) {
    if (haslinebreak(line)) {
      out.append(asoneline(line));
    } else {
      out.append(line);
    }
    out.append(kLineEnd);
  }
  out.append(record.text);
  out.append(kLineEnd);
}

void appendrecords(ByteWriter& out, const ItemTree& tree) {
  forEachBelow(tree.root(), [&out](TreeNode& node) {
    const std::size_t lengthat = out.position();
    out.u32(0);
    appendrecordlines(out, node.data);
    out.patchu32(lengthat, static_cast<std::uint32_t>(out.position() - lengthat - 4));
    return true;
  });
}

// The line that starts at `pos`, ended by CR LF, a lone CR or a lone LF;
// `pos` moves past its line break.
std::string_view nextline(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t end = findlinebreak(text, start);
  pos = end + 1;
  if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
  return text.substr(start, end - start);
}

// The text with every lone CR and lone LF turned into CR LF.
std::string withcrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    out += nextline(text, pos);
    if (pos <= text.size()) out += kLineEnd;
  }
  return out;
}

// Reads one record's text into `record`, every field replaced; raises
// SetFileError, leaving `record` as it was, when it has fewer than six lines.
void readrecord(std::span<const std::uint8_t> bytes, mynode& record) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A NUL ends the text; no UTF-8 sequence runs across it, so cutting there
  // first reads the same as repairing the whole record first.
  std::string_view text = raw.substr(0, raw.find('\0'));
  // Bytes that are not UTF-8 are repaired in a copy of the record (a
  // Login's password too), wiped once it is read.
  std::string repaired;
  const struct Wipe {
    std::string& text;
    ~Wipe() { ::explicit_bzero(text.data(), text.size()); }
  } wipe{repaired};
  LineBreaks breaks(text);
  if (!breaks.ascii() && validutf8length(text) != text.size()) {
    repaired = sanitizeutf8(text);
    text = repaired;
    breaks = LineBreaks(text);
  }
  // Lines end at CR LF, a lone CR or a lone LF.
  std::size_t next = 0;  // the first break not yet used
  const auto endofbreak = [&](std::size_t at) {
    if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') {
      ++next;  // the LF, found as a break of its own
      return at + 2;
    }
    return at + 1;
  };
  std::array<std::string_view, 6> lines;
  std::size_t pos = 0;
  for (std::string_view& line : lines) {
    // A final line break does not start an empty line.
    if (pos >= text.size()) throw SetFileError(setfilemessage::kShortRecord);
    const std::size_t end = next < breaks.size() ? breaks[next++] : text.size();
    line = text.substr(pos, end - pos);
    pos = end < text.size() ? endofbreak(end) : end + 1;
  }
  std::size_t field = 0;
  for (std::string* line : {&record.folder, &record.description, &record.abb, &record.aditional1,
                            &record.aditional2, &record.aditional3}) {
    *line = std::string(lines[field++]);
  }
  // The remaining lines, each ended by CR LF, stripped of control characters
  // at both ends: stripping first gives the same text. Text whose breaks are
  // all CR LF already, as saved texts are, is taken as it is.
  if (pos >= text.size()) {
    record.text.clear();
    return;
  }
  const std::string_view rest = withoutcontrolends(text.substr(pos));
  const std::size_t reststart = static_cast<std::size_t>(rest.data() - text.data());
  const std::size_t restend = reststart + rest.size();
  bool crlfonly = true;
  for (; crlfonly && next < breaks.size() && breaks[next] < restend; ++next) {
    const std::size_t at = breaks[next];
    if (at < reststart) continue;  // a control character stripped at the start
    crlfonly = endofbreak(at) == at + 2;
  }
  if (crlfonly) {
    record.text.assign(rest);
  } else {
    record.text = withcrlf(rest);
  }
}

// Gives every node of the tree, in traversal order, the next record.
void readrecords(ItemTree& tree, std::span<const std::uint8_t> section) {
  ByteReader in(section);
  forEachBelow(tree.root(), [&in](TreeNode& node) {
    const std::uint32_t length = in.u32();
    readrecord(in.takeatmost(length), node.data);
    return true;
  });
}

// Saving fetches every caption, which re-derives the check boxes; do it
// before the node bodies are written so that they agree.
void rederiveall(ItemTree& tree) {
  forEachBelow(tree.root(), [](TreeNode& node) {
    rederivecheckbox(node);
    return true;
  });
}

}  // namespace

std::string encoderecord(const mynode& record) {
  std::string text;
  appendrecordlines(text, record);
  return text;
}

std::string remove_control_characters(std::string_view text) {
  return std::string(withoutcontrolends(text));
}

mynode decoderecord(std::span<const std::uint8_t> bytes) {
  mynode record;
  readrecord(bytes, record);
  return record;
}

bool hassetfilesignature(std::span<const std::uint8_t> file) {
  static constexpr std::uint8_t kStart[] = {0x45, 0x20, 0x56, 0x00, 0x54, 0x00};
  return file.size() >= 10 && std::equal(std::begin(kStart), std::end(kStart), file.begin() + 4);
}

Bytes encodesetfile(ItemTree& tree) {
  rederiveall(tree);
  // Both sections go straight into the one buffer, sized once (a caption
  // takes at most twice its UTF-8 bytes); their lengths are filled in after.
  constexpr std::size_t kChunkBytes = 8 + 8 + 19 + 8;  // node, base, body, caption header
  constexpr std::size_t kRecordBytes = 4 + 7 * kLineEnd.size();
  std::size_t estimate = 64;
  forEachBelow(tree.root(), [&estimate](TreeNode& node) {
    const mynode& data = node.data;
    estimate += kChunkBytes + kRecordBytes + 3 * data.folder.size() + data.description.size() +
                data.abb.size() + data.aditional1.size() + data.aditional3.size() +
                data.text.size();
    return true;
  });
  ByteWriter out;
  out.bytes().reserve(estimate);
  out.u32(0);
  writetreesection(out, tree, {});
  out.patchu32(0, static_cast<std::uint32_t>(out.position() - 4));
  const std::size_t recordsat = out.position();
  out.u32(0);
  appendrecords(out, tree);
  out.patchu32(recordsat, static_cast<std::uint32_t>(out.position() - recordsat - 4));
  return std::move(out.bytes());
}

void savetreeviewtofile(ItemTree& tree, const std::filesystem::path& path) {
  writefileatomically(path, encodesetfile(tree), FileAccess::OwnerOnly);
}

void loadtreeviewfrombytes(ItemTree& tree, std::span<const std::uint8_t> file) {
  ByteReader in(file);
  const auto treesection = takesection(in, file, true);
  tree.clear();
  readtreesection(tree, treesection, {});
  readrecords(tree, takesection(in, file, false));
}

void loadtreeviewfromfile(ItemTree& tree, const std::filesystem::path& path) {
  loadtreeviewfrombytes(tree, readfile(path));
}

void appendfrombytes(ItemTree& tree, std::span<const std::uint8_t> file) {
  ByteWriter existing;
  appendrecords(existing, tree);
  Bytes& records = existing.bytes();
  ByteReader in(file);
  const auto treesection = takesection(in, file, true);
  TreeStreamReadOptions options;
  options.appending = true;
  readtreesection(tree, treesection, options);
  const auto appended = takesection(in, file, false);
  records.insert(records.end(), appended.begin(), appended.end());
  readrecords(tree, records);
}

void appendfromfile(ItemTree& tree, const std::filesystem::path& path) {
  appendfrombytes(tree, readfile(path));
}

}  // namespace wl
