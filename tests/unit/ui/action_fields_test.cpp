#include "ui/action_fields.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// "???" "-" keeps the separator from reading as a trigraph.
TEST(ActionFields, OpeningFillsTheKindsOwnFields) {
  struct Case {
    char kind;
    std::string text;
    ActionFields fields;
  };
  const Case cases[] = {
      {'0', "first line\r\nsecond", {"", "", "first line\nsecond"}},
      {'0', "a\nb\rc\r\n", {"", "", "a\nb\nc\n"}},
      {'1', "/home/a???b", {"/home/a???b", "", ""}},
      {'2',
       "/usr/bin/app???"
       "-x y",
       {"/usr/bin/app", "-x y", ""}},
      // An empty parameter: the whole text is the application.
      {'2', "/usr/bin/app???", {"/usr/bin/app???", "", ""}},
      {'2', "/usr/bin/app", {"/usr/bin/app", "", ""}},
      {'3', "https://example.org/a?b", {"https://example.org/a?b", "", ""}},
      {'4', "alice???s3cret???x", {"alice", "s3cret???x", ""}},
      {'4', "alice", {"alice", "", ""}},
      {'4', "???pw", {"", "pw", ""}},
  };
  for (const Case& c : cases) {
    const ActionFields fields = fieldsfromcontent(c.kind, c.text);
    EXPECT_EQ(fields.first, c.fields.first) << c.kind << " " << c.text;
    EXPECT_EQ(fields.second, c.fields.second) << c.kind << " " << c.text;
    EXPECT_EQ(fields.text, c.fields.text) << c.kind << " " << c.text;
  }
}

TEST(ActionFields, OkJoinsTheFieldsOrNamesTheFirstMissingOne) {
  struct Case {
    char kind;
    ActionFields fields;
    std::string text;
    std::string missing;
  };
  const Case cases[] = {
      {'0', {"txt", "", "a\nb"}, "a\r\nb", ""},
      {'0', {"txt", "", ""}, "", "Text"},
      {'0', {"txt", "", "  "}, "  ", ""},  // spaces are no missing field
      {'1', {"", "", ""}, "", "Folder or internet address (URL)"},
      {'1', {" ", "", "ignored"}, " ", ""},
      {'2', {"", "-x", ""}, "", "Application"},
      {'2', {"/usr/bin/app", "", ""}, "/usr/bin/app", ""},
      {'2',
       {"/usr/bin/app", "-x", ""},
       "/usr/bin/app???"
       "-x",
       ""},
      {'3', {"", "", ""}, "", "File or internet address (URL)"},
      {'3', {"/doc.pdf", "ignored", ""}, "/doc.pdf", ""},
      {'4', {"", "", ""}, "", "Username"},
      {'4', {"alice", "", ""}, "", "Password"},
      {'4', {"alice", "s3cret", ""}, "alice???s3cret", ""},
  };
  for (const Case& c : cases) {
    const JoinedContent joined = contentfromfields(c.kind, c.fields);
    EXPECT_EQ(joined.missing, c.missing) << c.kind << " " << c.fields.first;
    if (c.missing.empty()) {
      EXPECT_EQ(joined.text, c.text) << c.kind << " " << c.fields.first;
    }
  }
}

TEST(ActionFields, OpeningAndOkGiveTheTextBack) {
  const std::pair<char, std::string> texts[] = {
      {'0', "one\r\ntwo\r\n\r\nthree"},
      {'1', "/tmp"},
      {'2', "/usr/bin/app???"},
      {'2',
       "/usr/bin/app???"
       "-a???b"},
      {'3', "file:///x y.txt"},
      {'4', "alice???"},
      {'4', "alice???pass???word"},
  };
  for (const auto& [kind, text] : texts) {
    ActionFields fields = fieldsfromcontent(kind, text);
    if (kind == '0') fields.first = "txt";
    const JoinedContent joined = contentfromfields(kind, fields);
    if (kind == '4' && text == "alice???") {
      EXPECT_EQ(joined.missing, "Password");  // an empty password must be filled in
      continue;
    }
    EXPECT_EQ(joined.text, text) << kind;
  }
}

TEST(ActionFields, TheTextBoxKeepsCrLfLineBreaksInTheRecord) {
  EXPECT_EQ(textboxlines("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(recordlines("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(recordlines("a\r\nb"), "a\r\nb");  // never CR CR LF
  EXPECT_EQ(recordlines("no break"), "no break");
}

TEST(ActionFields, TriggerRuleCountsEachOffendingCharacter) {
  const std::pair<std::u32string, std::size_t> cases[] = {
      {U"", 0},       {U"sig", 0},
      {U"a b.", 2},   {U"a,b;c:d?e!f", 5},
      {U"  ", 2},     {U"caf\u00E9\u20AC\U0001F600", 0},  // beyond code 255 always passes
      {U"\u00A0", 0},                                     // a no-break space is no separator
      {U"-_#@", 0},
  };
  for (const auto& [trigger, count] : cases) {
    EXPECT_EQ(offendingcharacters(trigger), count) << trigger.size();
  }
}

TEST(ActionFields, ADescriptionOfSpacesAndControlsIsBlank) {
  EXPECT_TRUE(blankdescription(U""));
  EXPECT_TRUE(blankdescription(U"   "));
  EXPECT_TRUE(blankdescription(U"\t\r\n \x01"));
  EXPECT_FALSE(blankdescription(U" a "));
  EXPECT_FALSE(blankdescription(U"\u00A0"));
}

TEST(ActionFields, OnlyTheFirstFlagChanges) {
  EXPECT_EQ(newactionflags(true), "10000000000000000000");
  EXPECT_EQ(newactionflags(false), "00000000000000000000");
  EXPECT_EQ(editedactionflags("01010101010101010101", true), "11010101010101010101");
  EXPECT_EQ(editedactionflags("11111111111111111111", false), "01111111111111111111");
  EXPECT_EQ(editedactionflags("", true), "10000000000000000000");
  EXPECT_EQ(editedactionflags("0110", true), "1110");  // a short string is not lengthened
}

TEST(ActionFields, UnknownKindsOpenAsAutoText) {
  const std::pair<std::string, char> cases[] = {{"", '0'},  {"0", '0'},  {"3", '3'}, {"4", '4'},
                                                {"5", '0'}, {"12", '0'}, {"x", '0'}};
  for (const auto& [stored, kind] : cases) {
    mynode record;
    record.aditional1 = stored;
    EXPECT_EQ(editorkind(record), kind) << stored;
  }
}

TEST(ActionFields, LayoutPerKind) {
  EXPECT_EQ(kindlayout('0').firstcaption, "Text");
  EXPECT_TRUE(kindlayout('0').textbox);
  EXPECT_FALSE(kindlayout('0').firstfield);
  EXPECT_TRUE(kindlayout('1').browse);
  EXPECT_FALSE(kindlayout('1').activeprograms);
  EXPECT_TRUE(kindlayout('2').secondfield);
  EXPECT_TRUE(kindlayout('2').activeprograms);
  EXPECT_EQ(kindlayout('2').secondcaption, "Parameter");
  EXPECT_FALSE(kindlayout('3').secondfield);
  EXPECT_EQ(kindlayout('4').secondcaption, "Password");
  EXPECT_TRUE(kindlayout('4').masked);
  EXPECT_FALSE(kindlayout('4').browse);
}

}  // namespace
}  // namespace wl
