/*
 * Builds damaged and unusual set files byte by byte and checks how loading and appending answer
 * them: the message in the SetFileError and what is left in the tree. The builders nest:
 * signature() and chunk() make pieces, concat() joins them, and withsection() puts the tree length
 * in front and an empty record section behind. loaderror() turns a load into a string, so a table
 * of files can be compared with the expected messages.
 */
#include <gtest/gtest.h>

#include "library/set_file.h"
#include "library/tree_stream.h"
#include "test_trees.h"

namespace wl {
namespace {

using test::fixture;

Bytes u32(std::uint32_t value) {
  ByteWriter out;
  out.u32(value);
  return std::move(out.bytes());
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Six units of two bytes make twelve, the least a tree section may have. Passing another first
// unit gives a signature that is not recognised.
Bytes signature(std::uint16_t version, std::uint16_t first = 0x2045) {
  ByteWriter out;
  for (std::uint16_t unit : {first, std::uint16_t{'V'}, std::uint16_t{'T'}, version,
                             std::uint16_t{' '}, std::uint16_t{0x2046}}) {
    out.u16(unit);
  }
  return std::move(out.bytes());
}

// A set file around a tree section, with an empty record section.
Bytes withsection(const Bytes& tree) {
  return concat({u32(tree.size()), tree, u32(0)});
}

// The size counts the body alone, without the eight bytes of type and size: a base chunk around
// v3body(0) takes 8 + 19 = 27 bytes, and a node chunk around that takes 35.
Bytes chunk(std::uint32_t type, const Bytes& body) {
  return concat({u32(type), u32(body.size()), body});
}

// The child count is only a claim, since no child chunks are added here; a test can promise
// children that never come.
Bytes v3body(std::uint32_t children) {
  return concat({u32(children), u32(18), u32(0x81), Bytes{50, 0, 2}, u32(0)});
}

// Only SetFileError is caught. Another exception, such as a failed allocation, escapes and fails
// the test.
std::string loaderror(const Bytes& file) {
  ItemTree tree;
  try {
    loadtreeviewfrombytes(tree, file);
  } catch (const SetFileError& error) {
    return error.what();
  }
  return "loaded";
}

TEST(SetFileErrors, EachDamageGivesItsMessage) {
  const Bytes work = fixture("work.wls");
  const Bytes node = chunk(chunk::kNode, chunk(chunk::kBase, v3body(0)));
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  // A tree length of zero is not an empty section, which would report too little data: the section
  // then starts at byte 0, so the signature is looked for four bytes too early. For the record
  // length case, the record section of work.wls is its last 46 bytes (4 for its length, 4 for the
  // record's length, 38 for the record), so the first 117 - 46 = 71 bytes end just before it.
  const Case cases[] = {
      {"shorter than a length", {1, 2, 3}, "Stream read error"},
      {"tree length past the end", concat({u32(500), signature(3)}), "Stream read error"},
      {"tree length zero takes the whole file",
       concat({u32(0), Bytes(work.begin() + 4, work.end())}),
       "Unable to load tree structure, the format is wrong."},
      {"tree length with top bit", concat({u32(0x80000010), Bytes(work.begin() + 4, work.end())}),
       "Unable to load tree structure, the format is wrong."},
      {"tree section under 12 bytes", withsection(Bytes(11, 0)),
       "Unable to load tree structure, not enough data available."},
      {"wrong first unit", withsection(concat({signature(3, 0x2044), u32(0)})),
       "Unable to load tree structure, the format is wrong."},
      {"version 4", withsection(concat({signature(4), u32(0)})),
       "Unable to load tree structure, the version is unknown."},
      {"version 0", withsection(concat({signature(0), u32(0)})),
       "Unable to load tree structure, the version is unknown."},
      {"count missing", withsection(signature(3)), "Stream read error"},
      {"anchor missing", withsection(concat({signature(3), u32(1), chunk(2, v3body(0))})),
       "Stream data corrupt. A node's anchor chunk is missing."},
      {"node chunk too short for its body",
       withsection(concat({signature(3), u32(1), u32(1), u32(4), chunk(chunk::kBase, v3body(0))})),
       "Stream data corrupt. Unexpected data after node's end position."},
      {"child chunk missing",
       withsection(
           concat({signature(3), u32(1), chunk(chunk::kNode, chunk(chunk::kBase, v3body(1)))})),
       "Stream read error"},
      {"child chunk of another type",
       withsection(concat({signature(3), u32(1),
                           chunk(chunk::kNode, concat({chunk(chunk::kBase, v3body(1)),
                                                       chunk(chunk::kCaption, {'A', 0})}))})),
       "Stream data corrupt. A node's anchor chunk is missing."},
      {"chunk runs past the section",
       withsection(
           concat({signature(3), u32(1), u32(1), u32(900), chunk(chunk::kBase, v3body(0))})),
       "Stream read error"},
      {"negative chunk size", withsection(concat({signature(3), u32(1), u32(1), u32(0xFFFFFFF0u)})),
       "Stream read error"},
      {"record section missing", concat({u32(16), signature(3), u32(0)}), "Stream read error"},
      {"record length past the end", concat({Bytes(work.begin(), work.begin() + 71), u32(9999)}),
       "Stream read error"},
      {"fewer records than nodes", withsection(concat({signature(3), u32(1), node})),
       "Stream read error"},
      {"record of five lines",
       concat({u32(16 + node.size()), signature(3), u32(1), node, u32(14), u32(10),
               Bytes{'a', '\n', 'b', '\n', 'c', '\n', 'd', '\n', 'e', '\n'}}),
       "Stream data corrupt. A record has fewer than six lines."},
  };
  for (const Case& c : cases) EXPECT_EQ(loaderror(c.file), c.message) << c.what;
}

TEST(SetFileErrors, NodesReadBeforeTheDamageStay) {
  const Bytes good = chunk(
      chunk::kNode, concat({chunk(chunk::kBase, v3body(0)), chunk(chunk::kCaption, {'A', 0})}));
  // A base chunk standing where a node chunk is expected stops the load before any record is read,
  // so the name "A" checked below comes from the caption chunk of the first node.
  const Bytes bad = chunk(chunk::kBase, v3body(0));
  ItemTree tree;
  EXPECT_THROW(loadtreeviewfrombytes(tree, withsection(concat({signature(3), u32(2), good, bad}))),
               SetFileError);
  ASSERT_GE(tree.toplevelcount(), 1u);
  EXPECT_EQ(tree.root().child(0)->data.folder, "A");
}

TEST(SetFileErrors, TrailingBytesAndUnknownChunksAreIgnored) {
  Bytes file = fixture("work.wls");
  file.insert(file.end(), {9, 9, 9});
  ItemTree tree;
  loadtreeviewfrombytes(tree, file);
  EXPECT_EQ(tree.root().child(0)->data.folder, "Work");

  const Bytes node = chunk(
      chunk::kNode,
      concat({chunk(77, {1, 2, 3}), chunk(chunk::kBase, v3body(0)), chunk(chunk::kUser, {4, 5})}));
  // Six lines, the fewest a record may have: G, four empty ones and 01. The node has no caption
  // chunk, so its name can only come from here.
  const Bytes record = {'G',  '\r', '\n', '\r', '\n', '\r', '\n', '\r',
                        '\n', '\r', '\n', '0',  '1',  '\r', '\n'};
  const Bytes records = concat({u32(record.size()), record});
  const Bytes tree3 = concat({signature(3), u32(1), node});
  loadtreeviewfrombytes(tree, concat({u32(tree3.size()), tree3, u32(records.size()), records}));
  EXPECT_EQ(tree.root().child(0)->data.folder, "G");
}

TEST(SetFileErrors, AppendReportsAForeignSignatureAsUnknownVersion) {
  ItemTree tree;
  test::group(tree, tree.root(), "Keep");
  Bytes file = fixture("work.wls");
  // Byte 4 follows the tree length and so lies in the first signature unit. Loading calls such a
  // file wrong in format; appending reports the version.
  file[4] = 0x44;
  try {
    appendfrombytes(tree, file);
    FAIL() << "appended a foreign file";
  } catch (const SetFileError& error) {
    EXPECT_STREQ(error.what(), "Unable to load tree structure, the version is unknown.");
  }
  EXPECT_EQ(tree.toplevelcount(), 1u);
  EXPECT_EQ(tree.root().child(0)->data.folder, "Keep");
}

TEST(SetFileErrors, DeepNestingLoadsWithoutRecursion) {
  // One stack frame per level could exhaust the stack at this depth, so encoding, loading,
  // counting and destroying the trees all have to work without recursion.
  constexpr int kDepth = 100000;
  ItemTree tree;
  TreeNode* node = &tree.root();
  for (int i = 0; i < kDepth; ++i) node = test::group(tree, *node, "g");
  const Bytes bytes = encodesetfile(tree);
  ItemTree loaded;
  loadtreeviewfrombytes(loaded, bytes);
  EXPECT_EQ(loaded.nodecount(), static_cast<std::size_t>(kDepth));
}

TEST(SetFileErrors, HugeCountsDoNotAllocateAhead) {
  // A child count of four billion with no children behind it.
  const Bytes node = chunk(chunk::kNode, chunk(chunk::kBase, v3body(0xFFFFFFFFu)));
  // The expected error comes from reading past the data. Reserving room for either count first
  // could throw an exception that loaderror() does not catch.
  EXPECT_EQ(loaderror(withsection(concat({signature(3), u32(0xFFFFFFFFu), node}))),
            "Stream read error");
}

}  // namespace
}  // namespace wl
