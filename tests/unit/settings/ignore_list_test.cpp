#include "settings/ignore_list.h"

#include <gtest/gtest.h>

#include "base/set_file_error.h"
#include "library/tree_stream.h"
#include "test_support.h"

namespace wl {
namespace {

// ignorelist.dat as laid out field by field, independent of the writer.
class ExpectedFile {
 public:
  explicit ExpectedFile(std::uint32_t count) {
    for (const int unit : {0x2045, int{'V'}, int{'T'}, 3, int{' '}, 0x2046}) {
      out_.u16(static_cast<std::uint16_t>(unit));
    }
    out_.u32(count);
  }
  // `caption`: the file name as UTF-16 code units.
  ExpectedFile& entry(std::string_view path, std::u16string_view caption, bool ticked,
                      bool selected = false) {
    const std::uint32_t captionsize = caption.empty() ? 0 : 8 + 2 * caption.size();
    out_.u32(1);
    out_.u32(8 + 19 + 8 + 4 + static_cast<std::uint32_t>(path.size()) + captionsize);
    out_.u32(2);
    out_.u32(19);
    out_.u32(0);                                    // children
    out_.u32(18);                                   // row height
    out_.u32(0x1 | 0x80 | (selected ? 0x100 : 0));  // initialized, visible, selected
    out_.u8(50);                                    // alignment
    out_.u8(ticked ? 2 : 0);                        // check state
    out_.u8(2);                                     // check box
    out_.u32(0);
    out_.u32(4);
    out_.u32(4 + static_cast<std::uint32_t>(path.size()));
    out_.u32(static_cast<std::uint32_t>(path.size()));
    out_.append(path);
    if (!caption.empty()) {
      out_.u32(3);
      out_.u32(static_cast<std::uint32_t>(2 * caption.size()));
      for (const char16_t unit : caption) out_.u16(unit);
    }
    return *this;
  }
  const Bytes& bytes() { return out_.bytes(); }

 private:
  ByteWriter out_;
};

struct Entry {
  std::string path;
  bool ticked;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries(const ItemTree& list) {
  std::vector<Entry> result;
  for (std::size_t i = 0; i < list.toplevelcount(); ++i) {
    const TreeNode& node = *list.root().child(i);
    result.push_back({node.data.text, node.checked()});
  }
  return result;
}

TEST(IgnoreList, FileNamePartIsTheTextAfterTheLastSeparator) {
  struct Case {
    std::string_view path;
    std::string_view name;
  };
  const Case cases[] = {
      {"/usr/bin/mousepad", "mousepad"},
      {"C:\\Program Files\\App\\App.EXE", "App.EXE"},
      {"C:app.exe", "app.exe"},
      {"/odd\\mix:name", "name"},
      {"plain", "plain"},
      {"/ends/with/", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(filenamepart(c.path), c.name) << c.path;
}

TEST(IgnoreList, IsWrittenByteForByte) {
  ItemTree list;
  appendignoreentry(list, "/usr/bin/gedit");
  appendignoreentry(list, "C:\\Tools\\Caf\xC3\xA9.exe", false).selected = true;
  appendignoreentry(list, "/opt/folder/");  // no file name: no caption chunk
  ExpectedFile expected(3);
  expected.entry("/usr/bin/gedit", u"gedit", true)
      .entry("C:\\Tools\\Caf\xC3\xA9.exe", u"Caf\u00E9.exe", false, true)
      .entry("/opt/folder/", u"", true);
  EXPECT_EQ(writeignorelist(list), expected.bytes());
  ItemTree empty;
  EXPECT_EQ(writeignorelist(empty), ExpectedFile(0).bytes());
}

TEST(IgnoreList, ReadsPathsAndTicksAndNotTheCaptions) {
  ExpectedFile file(2);
  file.entry("/usr/bin/gedit", u"something else", true).entry("/bin/vi", u"vi", false, true);
  ItemTree list;
  appendignoreentry(list, "/stale/entry");
  readignorelist(list, file.bytes());
  EXPECT_EQ(entries(list), (std::vector<Entry>{{"/usr/bin/gedit", true}, {"/bin/vi", false}}));
  EXPECT_TRUE(list.root().child(1)->selected);
  EXPECT_EQ(list.root().child(0)->data.folder, "");
  EXPECT_EQ(writeignorelist(list), ExpectedFile(2)
                                       .entry("/usr/bin/gedit", u"gedit", true)
                                       .entry("/bin/vi", u"vi", false, true)
                                       .bytes());
}

TEST(IgnoreList, ADamagedFileKeepsTheEntriesReadBeforeTheDamage) {
  ExpectedFile file(3);
  file.entry("/a/one", u"one", true)
      .entry("/b/two", u"two", false)
      .entry("/c/three", u"three", true);
  const Bytes whole = file.bytes();
  const std::size_t thirdstarts =
      ExpectedFile(3).entry("/a/one", u"one", true).entry("/b/two", u"two", false).bytes().size();
  struct Case {
    std::size_t size;
    std::size_t kept;
  };
  const Case cases[] = {
      {whole.size() - 1, 2},  // the last caption cut short
      {thirdstarts + 30, 2},  // the third entry's base chunk cut short
      {thirdstarts, 2},       // complete entries only, fewer than the count: no damage
      {10, 0},                // not even a signature
  };
  for (const Case& c : cases) {
    ItemTree list;
    const std::span<const std::uint8_t> part(whole.data(), c.size);
    if (c.size == thirdstarts) {
      readignorelist(list, part);
    } else {
      EXPECT_THROW(readignorelist(list, part), SetFileError) << c.size;
    }
    EXPECT_EQ(list.toplevelcount(), c.kept) << c.size;
  }
}

TEST(IgnoreList, AUserChunkLongerThanItsBodyIsDamage) {
  ExpectedFile file(1);
  file.entry("/a/one", u"one", true);
  Bytes bytes = file.bytes();
  bytes[12 + 4 + 8 + 8 + 19 + 8] = 200;  // the path's byte count
  ItemTree list;
  EXPECT_THROW(readignorelist(list, bytes), SetFileError);
  EXPECT_TRUE(list.empty());
}

TEST(IgnoreList, NestedNodesOfAForeignFileAreDropped) {
  // A set-file tree section: a group with a child, no user chunks.
  ItemTree tree;
  TreeNode& group = *tree.appendchild(tree.root());
  group.data.folder = "Group";
  tree.appendchild(group);
  ItemTree list;
  readignorelist(list, writetreesection(tree, {}));
  ASSERT_EQ(list.toplevelcount(), 1u);
  EXPECT_EQ(list.root().child(0)->childcount(), 0u);
  EXPECT_EQ(list.root().child(0)->data.text, "");
}

TEST(IgnoreList, SavesAndLoadsTheFile) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "ignorelist.dat";
  ItemTree list;
  appendignoreentry(list, "/usr/bin/gedit");
  appendignoreentry(list, "/bin/vi", false);
  saveignorelist(list, file);
  ItemTree loaded;
  loadignorelist(loaded, file);
  EXPECT_EQ(entries(loaded), entries(list));

  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // cannot be read: the list stays
  EXPECT_THROW(loadignorelist(loaded, file), SetFileError);
  EXPECT_EQ(entries(loaded), entries(list));
}

}  // namespace
}  // namespace wl
