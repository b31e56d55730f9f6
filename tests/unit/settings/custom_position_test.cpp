#include "settings/custom_position.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(CustomPosition, TwoDecimalIntegersJoinedByAnAt) {
  const std::pair<std::string, std::optional<ScreenPoint>> cases[] = {
      {"1@1", ScreenPoint{1, 1}},
      {"-5@200", ScreenPoint{-5, 200}},
      {"1280@0", ScreenPoint{1280, 0}},
      {"10@", std::nullopt},
      {"@5", std::nullopt},
      {"a@1", std::nullopt},
      {"1@2@3", std::nullopt},
      {"1 @2", std::nullopt},
      {"12", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, point] : cases) EXPECT_EQ(parsecustomposition(text), point) << text;
}

TEST(CustomPosition, WrittenBackInTheSameForm) {
  EXPECT_EQ(customposition({3, -4}), "3@-4");
  EXPECT_EQ(parsecustomposition(customposition({640, 480})), (ScreenPoint{640, 480}));
}

}  // namespace
}  // namespace wl
