// The help topic follows the visible dialog.

#include <gtest/gtest.h>

#include "app/help.h"

namespace wl {
namespace {

TEST(Help, TopicByDialogAndKind) {
  struct Case {
    VisibleDialogs visible;
    std::optional<int> topic;
  };
  const Case cases[] = {
      {{false, false, ""}, 10},
      {{true, false, ""}, 1},
      {{true, true, "3"}, 1},
      {{false, true, "0"}, 290},
      {{false, true, "1"}, 300},
      {{false, true, "2"}, 310},
      {{false, true, "3"}, 320},
      {{false, true, "4"}, 330},
      {{false, true, ""}, std::nullopt},
      {{false, true, "7"}, std::nullopt},
      {{false, false, "4"}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helptopic(c.visible), c.topic)
        << c.visible.options << c.visible.editor << " kind '" << c.visible.editorkind << "'";
  }
}

TEST(Help, PagesLieInTheHelpFolder) {
  EXPECT_EQ(helppage("/opt/wordloom", 330), std::filesystem::path("/opt/wordloom/help/330.html"));
}

}  // namespace
}  // namespace wl
