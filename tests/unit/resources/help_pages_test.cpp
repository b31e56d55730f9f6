// The help pages as the program ships them: a page for every help topic the
// program opens, and no link or picture that leads nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kHelpDir = std::filesystem::path(WL_PROGRAM_DIR) / "help";

// The context numbers of the options dialog, the main window and the five
// action kinds.
const int kTopics[] = {1, 10, 290, 300, 310, 320, 330};

// A file that cannot be opened gives an empty string and no error, so a search for required text
// in it fails.
std::string ReadPage(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the first capture group of each match, so a pattern needs one. The set drops repeats: a
// target linked five times is checked once.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[1].str());
  return found;
}

std::set<std::string> IdsOf(const std::filesystem::path& page) {
  static const std::regex kId(R"re(\bid="([^"]+)")re");
  return Matches(ReadPage(page), kId);
}

TEST(HelpPagesTest, EveryTopicHasItsPageWithTitleAndStyle) {
  for (int topic : kTopics) {
    const auto path = kHelpDir / (std::to_string(topic) + ".html");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    const std::string page = ReadPage(path);
    EXPECT_NE(page.find("<title>"), std::string::npos) << path;
    EXPECT_NE(page.find(R"(<link rel="stylesheet" href="help.css">)"), std::string::npos) << path;
  }
}

TEST(HelpPagesTest, LinksAndPicturesLeadToShippedFilesAndPlaces) {
  // The group around href and src does not capture, which leaves the quoted value as group 1, the
  // one Matches reads.
  static const std::regex kTarget(R"re(\b(?:href|src)="([^"]+)")re");
  for (int topic : kTopics) {
    const auto path = kHelpDir / (std::to_string(topic) + ".html");
    for (const std::string& target : Matches(ReadPage(path), kTarget)) {
      // Starting rfind at 0 tests the beginning of the target only; outside links are not
      // followed.
      if (target.rfind("http", 0) == 0) continue;
      const auto hash = target.find('#');
      // For "310.html#keys" hash is 8, the file "310.html" and the place "keys". Without a '#'
      // hash is npos and substr keeps the whole target. For "#keys" the file is empty, so the
      // place is looked up in the page itself.
      const std::string file = target.substr(0, hash);
      const auto linked = file.empty() ? path : kHelpDir / file;
      ASSERT_TRUE(std::filesystem::is_regular_file(linked)) << path << " -> " << target;
      if (hash == std::string::npos) continue;
      EXPECT_TRUE(IdsOf(linked).count(target.substr(hash + 1))) << path << " -> " << target;
    }
  }
}

TEST(HelpPagesTest, EveryPageReachesEveryTopic) {
  for (int topic : kTopics) {
    const std::string page = ReadPage(kHelpDir / (std::to_string(topic) + ".html"));
    // A page must link itself too. The opening quote in the search text keeps "310.html" from
    // passing as a link to "10.html", and the closing one means that a link with a '#' part does
    // not count.
    for (int other : kTopics)
      EXPECT_NE(page.find("href=\"" + std::to_string(other) + ".html\""), std::string::npos)
          << topic << " does not link " << other;
  }
}

}  // namespace
