#include "library/set_file.h"

#include <string.h>

#include <algorithm>

#include "base/file_io.h"
#include "base/trimming.h"
#include "base/utf.h"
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

// Gives every node of the tree, in traversal order, the next record.
void readrecords(ItemTree& tree, std::span<const std::uint8_t> section) {
  ByteReader in(section);
  forEachBelow(tree.root(), [&in](TreeNode& node) {
    const std::uint32_t length = in.u32();
    node.data = decoderecord(in.takeatmost(length));
    return true;
  });
}

// The line that starts at `pos`, ended by CR LF, a lone CR or a lone LF;
// `pos` moves past its line break.
std::string_view nextline(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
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
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Bytes that are not UTF-8 are repaired in a copy of the record (a
  // Login's password too), wiped once it is read.
  std::string repaired;
  const struct Wipe {
    std::string& text;
    ~Wipe() { ::explicit_bzero(text.data(), text.size()); }
  } wipe{repaired};
  std::string_view text = raw;
  if (validutf8length(raw) != raw.size()) {
    repaired = sanitizeutf8(raw);
    text = repaired;
  }
  text = text.substr(0, text.find('\0'));
  mynode record;
  std::size_t pos = 0;
  for (std::string* field : {&record.folder, &record.description, &record.abb, &record.aditional1,
                             &record.aditional2, &record.aditional3}) {
    // A final line break does not start an empty line.
    if (pos >= text.size()) throw SetFileError(setfilemessage::kShortRecord);
    *field = nextline(text, pos);
  }
  // The remaining lines, each ended by CR LF, stripped of control characters
  // at both ends: stripping first gives the same text.
  if (pos < text.size()) record.text = withcrlf(withoutcontrolends(text.substr(pos)));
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
