/*
 * Checks the set file format in both directions: trees built in memory are encoded, loaded into a
 * second tree and compared, and fixture files pin the exact bytes and the older versions.
 * snapshot() flattens a tree into comparable values for the round trips, while decodetext() feeds
 * single records to decoderecord() without a file around them. The record tests cover line breaks,
 * damaged UTF-8 and NUL bytes at many offsets. The last tests append to a tree that is already
 * filled and go through files on disk.
 */
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "library/set_file.h"
#include "test_trees.h"

namespace wl {
namespace {

using test::action;
using test::fixture;
using test::group;

// Everything a set file keeps of a node, in traversal order.
struct Snapshot {
  mynode data;
  std::size_t depth;
  bool expanded, visible, selected;
  CheckType check_type;
  std::uint8_t check_state;
  std::uint16_t height;
  bool operator==(const Snapshot&) const = default;
};

// Depths in traversal order fix the shape of a tree, so two equal snapshots mean the same
// structure as well as the same node contents.
std::vector<Snapshot> snapshot(const ItemTree& tree) {
  std::vector<Snapshot> result;
  for (const TreeNode* node : tree.preorder()) {
    std::size_t depth = 0;
    // Counting starts at the parent and stops at this tree's own root, so a top-level node has
    // depth 0.
    for (const TreeNode* p = node->parent(); p != &tree.root(); p = p->parent()) ++depth;
    result.push_back({node->data, depth, node->expanded, node->visible, node->selected,
                      node->check_type, node->check_state, node->height});
  }
  return result;
}

// The 24 bytes are 4 for the tree length, 12 for the signature, 4 for a node count of zero and 4
// for the length of the empty record section.
TEST(SetFile, EmptyTreeIsTheTwentyFourByteFile) {
  ItemTree tree;
  EXPECT_EQ(encodesetfile(tree), fixture("empty.wls"));
  // The leftover group shows that loading replaces what the tree held, even when the file has no
  // nodes.
  group(tree, tree.root(), "Leftover");
  loadtreeviewfrombytes(tree, fixture("empty.wls"));
  EXPECT_TRUE(tree.empty());
}

TEST(SetFile, OneGroupIsTheHundredSeventeenByteFile) {
  ItemTree tree;
  group(tree, tree.root(), "Work");
  EXPECT_EQ(encodesetfile(tree), fixture("work.wls"));

  ItemTree loaded;
  loadtreeviewfrombytes(loaded, fixture("work.wls"));
  ASSERT_EQ(loaded.toplevelcount(), 1u);
  const TreeNode& work = *loaded.root().child(0);
  EXPECT_EQ(work.data, (mynode{"Work", "", "", "", "", "00000000000000000000", ""}));
  EXPECT_TRUE(work.visible);
  EXPECT_FALSE(work.expanded);
  EXPECT_EQ(work.check_type, CheckType::CheckBox);
}

TEST(SetFile, RoundTripKeepsRecordsStructureAndStates) {
  ItemTree tree;
  TreeNode* work = group(tree, tree.root(), "Wörk ✓");
  // Only the flag string is set here, never check_state; the loaded group must still report
  // checked() below.
  work->data.aditional3 = "01000000000000000000";
  work->expanded = true;
  TreeNode* sub = group(tree, *work, "Sub");
  sub->selected = true;
  sub->data.abb = "subtrigger";
  action(tree, *sub, "addr", "Main Street 1\r\nSpringfield");
  action(tree, *work, "web", "https://example.org", "3");
  TreeNode* login = action(tree, *work, "me", "user???pass", "4");
  login->data.aditional3 = "10000000000000000000";
  group(tree, tree.root(), "Home");

  const Bytes bytes = encodesetfile(tree);
  ItemTree loaded;
  loadtreeviewfrombytes(loaded, bytes);
  EXPECT_EQ(snapshot(loaded), snapshot(tree));
  EXPECT_TRUE(loaded.root().child(0)->checked());
  // Encoding the loaded tree again also catches differences in anything the snapshot does not
  // compare.
  EXPECT_EQ(encodesetfile(loaded), bytes);
}

TEST(SetFile, PictureCacheIsNeverStored) {
  ItemTree tree;
  TreeNode* g = group(tree, tree.root(), "G");
  // decoderecord() keeps a fifth line as it finds it, as the six-line record further down shows,
  // so this field has to be emptied in the saving or loading around it.
  action(tree, *g, "x", "/tmp", "1")->data.aditional2 = "12";
  ItemTree loaded;
  loadtreeviewfrombytes(loaded, encodesetfile(tree));
  EXPECT_EQ(loaded.root().child(0)->child(0)->data.aditional2, "");
}

TEST(SetFile, ActionTextIsNormalisedOnLoad) {
  struct Case {
    std::string stored;
    std::string loaded;
  };
  // Leading control characters go but leading spaces stay, and breaks at the end are dropped. A
  // string made from a plain literal ends at its first NUL, so only the case with the explicit
  // length 8 really stores one. A damaged sequence becomes a single U+FFFD, whether it has two
  // bytes (C0 AF) or three (ED A0 80). The literal "a\xFF" is split from "b" because b is a hex
  // digit and would be read into the escape.
  const Case cases[] = {
      {"one\ntwo", "one\r\ntwo"},
      {"one\rtwo", "one\r\ntwo"},
      {"\r\n\tindented  ", "indented  "},
      {"cut\0here", "cut"},
      {std::string("cut\0here", 8), "cut"},
      {"\x01\x02\t\r\n", ""},
      {"  spaces stay  ", "  spaces stay  "},
      {"a\r\n\r\nb\r\n\r\n", "a\r\n\r\nb"},
      {"\n\r\r\nlone\r\rbreaks\n\n", "lone\r\n\r\nbreaks"},
      // Bytes that are not UTF-8 become U+FFFD; valid text stays byte for byte.
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"cut \xC3", "cut \xEF\xBF\xBD"},
      {"over\xC0\xAFlong", "over\xEF\xBF\xBDlong"},
      {"sur\xED\xA0\x80rogate", "sur\xEF\xBF\xBDrogate"},
      {"\x80lead", "\xEF\xBF\xBDlead"},
  };
  for (const Case& c : cases) {
    ItemTree tree;
    action(tree, *group(tree, tree.root(), "G"), "t", c.stored);
    ItemTree loaded;
    loadtreeviewfrombytes(loaded, encodesetfile(tree));
    EXPECT_EQ(loaded.root().child(0)->child(0)->data.text, c.loaded) << c.stored;
  }
}

TEST(SetFile, RecordsSplitAtEveryKindOfLineBreak) {
  // The first six lines fill one field each, the fifth being empty here; whatever follows is the
  // text, joined with CR LF. The break at the very end belongs to no field, and encoderecord()
  // writes it back.
  const std::string text = "Name\nDesc\rabb\r\n4\r\n\r\n01\r\nline1\nline2\r\n";
  const mynode record =
      decoderecord({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  EXPECT_EQ(record, (mynode{"Name", "Desc", "abb", "4", "", "01", "line1\r\nline2"}));
  EXPECT_EQ(encoderecord(record), "Name\r\nDesc\r\nabb\r\n4\r\n\r\n01\r\nline1\r\nline2\r\n");

  // Six lines are needed; a final line break does not start another one.
  for (const std::string& shortrecord :
       {std::string("1\r\n2\r\n3\r\n4\r\n5\r\n"), std::string("1\n2\n3\n4\n5\n\0six", 14)}) {
    EXPECT_THROW(decoderecord({reinterpret_cast<const std::uint8_t*>(shortrecord.data()),
                               shortrecord.size()}),
                 SetFileError)
        << shortrecord;
  }
  // Six lines without a final break are enough and leave the text empty.
  const std::string sixlines = "1\r\n2\r\n3\r\n4\r\n5\r\n6";
  EXPECT_EQ(decoderecord({reinterpret_cast<const std::uint8_t*>(sixlines.data()), sixlines.size()}),
            (mynode{"1", "2", "3", "4", "5", "6", ""}));
}

// The length comes from the string and not from a terminator, so NUL bytes inside the text reach
// the decoder.
mynode decodetext(const std::string& text) {
  return decoderecord({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Records are read in blocks of bytes: breaks, non-ASCII and damaged bytes
// read the same at every place, a block's first and last byte included.
TEST(SetFile, RecordsReadAlikeWhereverTheirBytesFall) {
  const std::string head = "1\r\n2\r\n3\r\n4\r\n5\r\n";
  // The head is 15 bytes and "6\r\n" adds 3, so the special bytes further down start at offsets 18
  // to 57. Forty offsets in a row reach every position in a block of up to 40 bytes.
  for (std::size_t pad = 0; pad < 40; ++pad) {
    const std::string x(pad, 'x');
    for (const std::string separator : {"\r\n", "\r", "\n"}) {
      const mynode record =
          decodetext(head + x + separator + "six" + separator + x + separator + "z");
      EXPECT_EQ(record.aditional3, x) << pad;
      EXPECT_EQ(record.text, "six\r\n" + x + "\r\nz") << pad << " " << separator.size();
    }
    struct Case {
      std::string stored;
      std::string loaded;
    };
    const Case cases[] = {
        {"\xC3\xA9", "\xC3\xA9"}, {"\xE2\x82\xAC", "\xE2\x82\xAC"}, {"\xFF", "\xEF\xBF\xBD"},
        {"\xC3", "\xEF\xBF\xBD"}, {std::string("\0", 1), ""},
    };
    for (const Case& c : cases) {
      const mynode record = decodetext(head + "6\r\n" + x + c.stored + "end");
      // An empty expected value marks the NUL case: the text ends there, so "end" is lost too. In
      // the other cases "end" must survive, even right after the cut sequence C3.
      const std::string expected = c.loaded.empty() ? x : x + c.loaded + "end";
      EXPECT_EQ(record.text, expected) << pad << " " << c.stored;
    }
  }
}

// Texts of many lines: more breaks than a record usually has.
TEST(SetFile, TextsOfManyLinesKeepEveryLine) {
  std::string crlf, mixed, expected;
  for (int line = 0; line < 300; ++line) {
    const std::string text = "line " + std::to_string(line);
    const bool last = line == 299;
    crlf += text + (last ? "" : "\r\n");
    // The three kinds of break take turns. Each line starts with a letter, so a lone CR never
    // meets an LF that would make the two one break.
    mixed += text + (last ? "" : line % 3 == 0 ? "\n" : line % 3 == 1 ? "\r" : "\r\n");
    expected += text + (last ? "" : "\r\n");
  }
  const std::string head = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  EXPECT_EQ(decodetext(head + crlf).text, expected);
  EXPECT_EQ(decodetext(head + mixed).text, expected);
  // One lone break among CR LF lines, before and after the first 64 breaks.
  for (int line = 0; line < 60; ++line) {
    std::string onelone = crlf;
    const std::size_t at = onelone.find("line " + std::to_string(line) + "\r\n");
    onelone.erase(onelone.find('\r', at), 1);
    EXPECT_EQ(decodetext(head + onelone).text, expected) << line;
  }
}

// Lines 1 to 6 of a record have no escape for a line break, whoever put one
// into the field: it is written as a space, so the record keeps its seven
// lines and the records after it stay as they were.
TEST(SetFile, ALineBreakInAOneLineFieldIsWrittenAsASpace) {
  struct Case {
    const char* what;
    std::string mynode::*field;
    std::string value;
    std::string written;
  };
  // Each CR or LF becomes a space of its own, so CR LF gives two and the field keeps its length.
  const Case cases[] = {
      {"folder", &mynode::folder, "Mail\r\n", "Mail  "},
      {"description", &mynode::description, "Greeting\n", "Greeting "},
      {"trigger", &mynode::abb, "abc\n", "abc "},
      {"kind", &mynode::aditional1, "\r3", " 3"},
      {"flags", &mynode::aditional3, "1000\n0000", "1000 0000"},
      {"two lines", &mynode::description, "one\ntwo\rthree", "one two three"},
  };
  for (const Case& c : cases) {
    ItemTree tree;
    TreeNode* g = group(tree, tree.root(), "G");
    TreeNode* broken = action(tree, *g, "first", "line1\r\nline2", "4");
    broken->data.*c.field = c.value;
    TreeNode* after = action(tree, *g, "after", "untouched", "1");
    TreeNode* home = group(tree, tree.root(), "Home");
    // Copied after the broken value is set, so that only the tested field differs; the two-line
    // text must keep its break.
    mynode expected = broken->data;
    expected.*c.field = c.written;

    ItemTree loaded;
    loadtreeviewfrombytes(loaded, encodesetfile(tree));
    ASSERT_EQ(loaded.nodecount(), tree.nodecount()) << c.what;
    // In traversal order G is node 0, the broken action 1, the action after it 2 and Home 3. A
    // break written as it is would shift the lines of the broken record and spoil the comparison.
    const std::vector<TreeNode*> nodes = loaded.preorder();
    EXPECT_EQ(nodes[1]->data, expected) << c.what;
    EXPECT_EQ(nodes[2]->data, after->data) << c.what;
    EXPECT_EQ(nodes[3]->data, home->data) << c.what;
    EXPECT_EQ(broken->data.*c.field, c.value) << "the tree in memory is left alone";
  }
}

TEST(SetFile, ReadsVersionTwoWithUserChunks) {
  ItemTree tree;
  loadtreeviewfrombytes(tree, fixture("version2.wls"));
  ASSERT_EQ(tree.toplevelcount(), 1u);
  const TreeNode& old = *tree.root().child(0);
  EXPECT_EQ(old.data.folder, "Old");
  EXPECT_TRUE(old.expanded);
  EXPECT_TRUE(old.checked());
  ASSERT_EQ(old.childcount(), 1u);
  EXPECT_EQ(old.child(0)->data,
            (mynode{"", "Greeting", "hi", "0", "", "00000000000000000000", "Hello there"}));
  EXPECT_FALSE(old.child(0)->visible);
}

TEST(SetFile, ReadsVersionTwoWhoseBodiesAreNineteenBytes) {
  ItemTree tree;
  loadtreeviewfrombytes(tree, fixture("version2_body19.wls"));
  ASSERT_EQ(tree.toplevelcount(), 1u);
  EXPECT_EQ(tree.root().child(0)->data.folder, "Old");
  // Loading from bytes keeps the stored selection; clearing it is left to WorkingSet::load(),
  // which is tested with this same fixture.
  EXPECT_TRUE(tree.root().child(0)->selected);
  EXPECT_EQ(tree.root().child(0)->check_type, CheckType::CheckBox);
}

TEST(SetFile, ReadsVersionOneWithoutACount) {
  ItemTree tree;
  loadtreeviewfrombytes(tree, fixture("version1.wls"));
  ASSERT_EQ(tree.toplevelcount(), 2u);
  EXPECT_EQ(tree.root().child(0)->data.folder, "One");
  EXPECT_TRUE(tree.root().child(0)->visible);
  EXPECT_FALSE(tree.root().child(0)->selected);
  EXPECT_TRUE(tree.root().child(1)->selected);
  EXPECT_TRUE(tree.root().child(1)->visible);
}

TEST(SetFile, AppendAddsTopLevelNodesAndNormalisesTheExistingOnes) {
  ItemTree tree;
  TreeNode* mine = group(tree, tree.root(), "Mine");
  // Appending also cleans the nodes that were there before: the lone LF becomes CR LF, the tab at
  // the end goes and the picture field is emptied.
  TreeNode* a = action(tree, *mine, "x", "one\ntwo\t");
  a->data.aditional2 = "3";
  appendfrombytes(tree, fixture("version2.wls"));
  ASSERT_EQ(tree.toplevelcount(), 2u);
  // The comparison is by address: pointers to existing nodes must stay valid across an append.
  EXPECT_EQ(tree.root().child(0), mine);
  EXPECT_EQ(a->data.text, "one\r\ntwo");
  EXPECT_EQ(a->data.aditional2, "");
  EXPECT_EQ(tree.root().child(1)->data.folder, "Old");
  EXPECT_EQ(tree.root().child(1)->child(0)->data.text, "Hello there");
}

TEST(SetFile, FilesOnDiskRoundTrip) {
  test::TempFolder folder;
  ItemTree tree;
  action(tree, *group(tree, tree.root(), "G"), "k", "v");
  const auto path = folder.path() / "export.wls";
  savetreeviewtofile(tree, path);
  // An exported file holds exactly the encoded bytes, without the protection that a working set
  // gets.
  EXPECT_EQ(readfile(path), encodesetfile(tree));
  ItemTree loaded;
  loadtreeviewfromfile(loaded, path);
  EXPECT_EQ(snapshot(loaded), snapshot(tree));
  appendfromfile(loaded, path);
  EXPECT_EQ(loaded.toplevelcount(), 2u);
}

}  // namespace
}  // namespace wl
