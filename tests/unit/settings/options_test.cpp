#include "settings/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace wl {
namespace {

TEST(Options, KeysAreFoundInAnyLetterCase) {
  EXPECT_EQ(findoption("suiCheckBox3.checked"), Option::StartWithWindows);
  EXPECT_EQ(findoption("SUICHECKBOX3.CHECKED"), Option::StartWithWindows);
  EXPECT_EQ(findoption("CHECKBOX1.checked"), Option::ScreenEdgeFavorites);
  EXPECT_EQ(findoption("suiCheckBox3"), std::nullopt);
  EXPECT_EQ(findoption("checkbox1.checked\v"), std::nullopt);
}

TEST(Options, TickingARadioButtonUnticksTheOtherOfItsGroupOnly) {
  Options options;
  options.setboolean(Option::EnableOnlyForListed, true);
  EXPECT_FALSE(options.boolean(Option::DisableForListed));
  EXPECT_TRUE(options.boolean(Option::EnableOnlyForListed));
  EXPECT_TRUE(options.boolean(Option::MenuFollowsText));  // the other group stays

  options.setboolean(Option::EnableOnlyForListed, false);
  EXPECT_FALSE(options.boolean(Option::DisableForListed));
  EXPECT_FALSE(options.boolean(Option::EnableOnlyForListed));
}

TEST(Options, ItemIndexOutsideTheListIsRefusedAndTheValueStays) {
  struct Case {
    Option option;
    int value;
    bool accepted;
    int after;
  };
  const Case cases[] = {
      {Option::TraySingleClick, 2, true, 2},   {Option::TraySingleClick, 3, false, 1},
      {Option::TraySingleClick, -1, true, -1}, {Option::TraySingleClick, -2, false, 1},
      {Option::ScreenEdgeZone, 3, true, 3},    {Option::ScreenEdgeZone, 4, false, 0},
      {Option::ScreenEdgeDelay, 4, true, 4},   {Option::ScreenEdgeDelay, 5, false, 2},
  };
  for (const Case& c : cases) {
    Options options;
    EXPECT_EQ(options.setitemindex(c.option, c.value), c.accepted) << c.value;
    EXPECT_EQ(options.itemindex(c.option), c.after) << c.value;
  }
}

TEST(Options, SetFromTextConvertsAsTheFileWritesAndRefusesTheRest) {
  struct Case {
    Option option;
    std::string_view text;
    bool accepted;
    std::string_view after;
  };
  const Case cases[] = {
      {Option::AlwaysShowActionMenu, "true", true, "True"},
      {Option::AlwaysShowActionMenu, "TRUE", true, "True"},
      {Option::FavoritesInTray, "fAlSe", true, "False"},
      {Option::FavoritesInTray, "0", false, "True"},
      {Option::FavoritesInTray, "yes", false, "True"},
      {Option::FavoritesInTray, "True ", false, "True"},
      {Option::TrayRightClick, "0", true, "0"},
      {Option::TrayRightClick, "+1", false, "2"},
      {Option::TrayRightClick, "1x", false, "2"},
      {Option::TrayRightClick, "99999999999", false, "2"},
      {Option::MenuCustomPosition, "640@480", true, "640@480"},
      {Option::MenuCustomPosition, "anything", true, "anything"},
  };
  for (const Case& c : cases) {
    Options options;
    EXPECT_EQ(options.setfromtext(c.option, c.text), c.accepted) << c.text;
    EXPECT_EQ(options.valuetext(c.option), c.after) << c.text;
  }
}

TEST(Options, HooksHearEveryRealChangeOnce) {
  Options options;
  std::vector<Option> first;
  std::vector<Option> second;
  options.setchangehook([&](Option option) { first.push_back(option); });
  const std::size_t id = options.addchangehook([&](Option option) { second.push_back(option); });

  options.setboolean(Option::StartWithWindows, true);  // already ticked: no change
  options.setitemindex(Option::TraySingleClick, 1);    // already 1
  options.settext(Option::MenuCustomPosition, "1@1");  // already "1@1"
  EXPECT_TRUE(first.empty());

  options.setboolean(Option::MenuFixedPosition, true);
  const std::vector<Option> radio = {Option::MenuFixedPosition, Option::MenuFollowsText};
  EXPECT_EQ(first, radio);
  EXPECT_EQ(second, radio);
  EXPECT_TRUE(options.boolean(Option::MenuFixedPosition));

  options.removechangehook(id);
  options.setitemindex(Option::TraySingleClick, 0);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(second.size(), 2u);
}

TEST(Options, ResetBringsBackTheDefaults) {
  Options options;
  options.setboolean(Option::ActionKeyF7ToF12, true);
  options.setitemindex(Option::ScreenEdgeDelay, 0);
  options.settext(Option::MenuCustomPosition, "5@5");
  options.resettodefaults();
  EXPECT_FALSE(options.boolean(Option::ActionKeyF7ToF12));
  EXPECT_EQ(options.itemindex(Option::ScreenEdgeDelay), 2);
  EXPECT_EQ(options.text(Option::MenuCustomPosition), "1@1");
}

}  // namespace
}  // namespace wl
