#include "library/set_file.h"

#include <algorithm>

#include "library/file_io.h"
#include "library/tree_stream.h"
#include "library/utf.h"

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

Bytes encoderecords(const ItemTree& tree) {
  ByteWriter out;
  forEachBelow(tree.root(), [&out](TreeNode& node) {
    const std::string record = encoderecord(node.data);
    out.u32(static_cast<std::uint32_t>(record.size()));
    out.append(record);
    return true;
  });
  return std::move(out.bytes());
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

std::vector<std::string_view> splitlines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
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
  for (const std::string* line :
       {&record.folder, &record.description, &record.abb, &record.aditional1}) {
    text += *line;
    text += kLineEnd;
  }
  text += kLineEnd;  // the picture cache is never stored
  text += record.aditional3;
  text += kLineEnd;
  text += record.text;
  text += kLineEnd;
  return text;
}

std::string remove_control_characters(std::string_view text) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) < 32; };
  while (!text.empty() && control(text.front())) text.remove_prefix(1);
  while (!text.empty() && control(text.back())) text.remove_suffix(1);
  return std::string(text);
}

mynode decoderecord(std::span<const std::uint8_t> bytes) {
  std::string decoded =
      sanitizeutf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string_view text = decoded;
  text = text.substr(0, text.find('\0'));
  const std::vector<std::string_view> lines = splitlines(text);
  if (lines.size() < 6) throw SetFileError(setfilemessage::kShortRecord);
  mynode record{std::string(lines[0]),
                std::string(lines[1]),
                std::string(lines[2]),
                std::string(lines[3]),
                std::string(lines[4]),
                std::string(lines[5]),
                {}};
  std::string content;
  for (std::size_t i = 6; i < lines.size(); ++i) {
    content += lines[i];
    content += kLineEnd;
  }
  record.text = remove_control_characters(content);
  return record;
}

bool hassetfilesignature(std::span<const std::uint8_t> file) {
  static constexpr std::uint8_t kStart[] = {0x45, 0x20, 0x56, 0x00, 0x54, 0x00};
  return file.size() >= 10 && std::equal(std::begin(kStart), std::end(kStart), file.begin() + 4);
}

Bytes encodesetfile(ItemTree& tree) {
  rederiveall(tree);
  const Bytes treesection = writetreesection(tree, {});
  const Bytes records = encoderecords(tree);
  ByteWriter out;
  out.u32(static_cast<std::uint32_t>(treesection.size()));
  out.append(treesection);
  out.u32(static_cast<std::uint32_t>(records.size()));
  out.append(records);
  return std::move(out.bytes());
}

void savetreeviewtofile(ItemTree& tree, const std::filesystem::path& path) {
  writefileatomically(path, encodesetfile(tree));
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
  Bytes records = encoderecords(tree);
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
