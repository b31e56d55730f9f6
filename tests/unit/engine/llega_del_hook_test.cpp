#include "engine/llega_del_hook.h"

#include <gtest/gtest.h>

#include <set>

#include "library/trigger_index.h"
#include "platform/fake/fake_desktop.h"
#include "settings/options.h"

namespace wl {
namespace {

class LlegaDelHookTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_.setvk_triggers(); }
  void type(const char* word) {
    for (const char* c = word; *c; ++c) engine_.ProcessKeyEvent(std::string(1, *c), false, *c);
  }

  FakeDesktop fake_;
  Options options_;
  TriggerIndex index_;
  Engine engine_{fake_.desktop(), options_, index_};
  std::set<WindowHandle> panels_;
  MouseHookContext context_{fake_, fake_, [this](WindowHandle w) { return panels_.count(w) > 0; }};
};

TEST_F(LlegaDelHookTest, TargetFollowsTheForegroundWindowExceptOwnDesktopAndExplorer) {
  panels_ = {50};
  struct Case {
    WindowHandle window;
    std::string path;
    WindowHandle target;  // afterwards
  };
  const Case cases[] = {
      {10, "/usr/bin/mousepad", 10},
      {20, std::string(FakeDesktop::kOwnPath), 10},
      {30, "/opt/Windows/EXPLORER.EXE", 10},
      {50, "/usr/bin/tint2", 10},
      {60, "", 60},
  };
  for (const auto& c : cases) {
    fake_.focus(c.window, c.path);
    LlegaDelHook(0x0200, engine_, context_);
    EXPECT_EQ(engine_.targetwindow(), c.target) << c.path;
  }
}

TEST_F(LlegaDelHookTest, OnlyButtonPressesEndTheWord) {
  fake_.focus(10, "/usr/bin/mousepad");
  struct Case {
    std::int64_t message;
    bool ends;
  };
  const Case cases[] = {{0x0201, true},  {0x0203, true},  {0x0204, true},  {0x0207, true},
                        {0x00A1, true},  {0x0200, false}, {0x0202, false}, {0x0205, false},
                        {0x0208, false}, {0x020A, false}};
  for (const auto& c : cases) {
    type("sig");
    LlegaDelHook(c.message, engine_, context_);
    EXPECT_EQ(engine_.wordbuffer().empty(), c.ends) << std::hex << c.message;
    engine_.emptywordbuffer();
  }
}

}  // namespace
}  // namespace wl
