#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

using Entries = std::vector<IniEntry>;
using namespace std::literals;

TEST(IniDocument, ReadsTheSectionWhateverTheFileLooksLike) {
  const Entries expected = {{"a", "1"}, {"b", "two words"}};
  const std::string_view files[] = {
      "[S]\na=1\nb=two words\n",
      "[S]\r\na=1\r\nb=two words\r\n",
      "\xEF\xBB\xBF[S]\na=1\nb=two words",
      "; comment\n\n[other]\na=9\n[S]\n# note\n\n  a = 1 \nno equals sign\n=no key\nb=two words\n",
      "[s]\na=1\n[T]\nc=3\n[ S ]\nb=two words\n",  // one section in two parts
      "[S]\na=1\nA=2\nb=two words\nB=x\n",         // a repeated key keeps its first value
  };
  for (const std::string_view file : files) {
    EXPECT_EQ(IniDocument(file).section("S"), expected) << file;
  }
}

TEST(IniDocument, ReadsAUtf16FileWithItsByteOrderMark) {
  const std::string_view ascii = "[S]\r\nk=\xC3\xA9\r\n";  // "é" as UTF-8 in the expectation
  std::string file = "\xFF\xFE";
  for (const char c : std::string_view("[S]\r\nk=")) file += {c, '\0'};
  file += {'\xE9', '\0', '\r', '\0', '\n', '\0'};
  const IniDocument document(file);
  EXPECT_EQ(document.section("S"), (Entries{{"k", "\xC3\xA9"}}));
  EXPECT_EQ(document.text(), ascii);
  // A second mark after the first is the UTF-8 mark of the converted text.
  const IniDocument twice("\xFF\xFE\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0"sv);
  EXPECT_EQ(twice.section("S"), (Entries{{"k", "v"}}));
  EXPECT_EQ(twice.text(), "\xEF\xBB\xBF[S]\nk=v");
}

TEST(IniDocument, TextGivesBackTheBytesRead) {
  const std::string_view files[] = {
      "",
      "no line end",
      "\xEF\xBB\xBF[S]\r\nk=v\r\n\r\n",
      "[S]\nk=v\0w\n\r\r\n\xFF\xFE"sv,
  };
  for (const std::string_view file : files) EXPECT_EQ(IniDocument(file).text(), file);
}

TEST(IniDocument, ReplacingASectionKeepsEveryOtherLineAsItWas) {
  struct Case {
    std::string_view before;
    std::string_view after;
  };
  const Case cases[] = {
      {"", "[S]\nk=v\n"},
      {"[T]\nx=1", "[T]\nx=1\n[S]\nk=v\n"},
      {"x=1\r", "x=1\r\n[S]\r\nk=v\r\n"},  // a last CR starts a CR LF
      {"a\nx=1\r", "a\nx=1\r\n[S]\nk=v\n"},
      {"; top\n[T]\nx=1\n[S]\nold=1\n\n[U]\ny=2\n", "; top\n[T]\nx=1\n[S]\nk=v\n[U]\ny=2\n"},
      {"[s]\nold=1\n[T]\nx=1\n[S]\nold=2\n", "[S]\nk=v\n[T]\nx=1\n"},
      {"\xEF\xBB\xBF[T]\r\nx=1\r\n[S]\r\nold=1\r\n", "\xEF\xBB\xBF[T]\r\nx=1\r\n[S]\r\nk=v\r\n"},
  };
  const Entries entries = {{"k", "v"}};
  for (const Case& c : cases) {
    IniDocument document(c.before);
    document.replacesection("S", entries);
    EXPECT_EQ(document.text(), c.after) << c.before;
  }
}

TEST(IniDocument, AValueWithALineBreakStaysOnItsLine) {
  IniDocument document;
  document.replacesection("S", Entries{{"k", "one\ntwo\r"}, {"injected", "no"}});
  EXPECT_EQ(document.text(), "[S]\nk=one two \ninjected=no\n");
  EXPECT_EQ(IniDocument(document.text()).section("S"),
            (Entries{{"k", "one two"}, {"injected", "no"}}));
}

TEST(IniDocument, HeaderNames) {
  EXPECT_EQ(iniheadername("[Form5]"), "Form5");
  EXPECT_EQ(iniheadername("  [ Form5 ] trailing"), "Form5");
  EXPECT_EQ(iniheadername("[]"), "");
  EXPECT_EQ(iniheadername("[Form5"), std::nullopt);
  EXPECT_EQ(iniheadername("key=[x]"), std::nullopt);
}

}  // namespace
}  // namespace wl
