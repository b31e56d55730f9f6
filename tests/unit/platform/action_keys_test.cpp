// The action keys the input methods hold the typing behind.

#include "platform/typing/action_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/virtual_keys.h"

namespace wl {
namespace {

TEST(ActionKeys, EitherSideOfAModifierIsItsGenericKey) {
  const std::vector<std::uint8_t> shiftandf1 = {vk::kShift, vk::kF1};
  struct Case {
    std::uint32_t vk;
    bool action;
  };
  const Case cases[] = {
      {vk::kLeftShift, true}, {vk::kRightShift, true}, {vk::kF1, true},
      {vk::kLeftCtrl, false}, {vk::kRightAlt, false},  {'A', false},
  };
  for (const Case& c : cases) EXPECT_EQ(isactionkey(shiftandf1, c.vk), c.action) << c.vk;
  const std::vector<std::uint8_t> ctrl = {vk::kCtrl};
  EXPECT_TRUE(isactionkey(ctrl, vk::kRightCtrl));
  EXPECT_FALSE(isactionkey({}, vk::kLeftShift));
}

}  // namespace
}  // namespace wl
