#include "platform/typing/action_keys.h"

#include <algorithm>
#include <ctime>

#include "base/virtual_keys.h"

namespace wl {
namespace {

std::uint32_t genericvk(std::uint32_t vk) {
  switch (vk) {
    case vk::kLeftShift:
    case vk::kRightShift:
      return vk::kShift;
    case vk::kLeftCtrl:
    case vk::kRightCtrl:
      return vk::kCtrl;
    case vk::kLeftAlt:
    case vk::kRightAlt:
      return vk::kAlt;
    default:
      return vk;
  }
}

}  // namespace

bool isactionkey(std::span<const std::uint8_t> actionvks, std::uint32_t vk) {
  return std::any_of(actionvks.begin(), actionvks.end(),
                     [vk](std::uint8_t action) { return action == vk || action == genericvk(vk); });
}

std::uint32_t monotonicmilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace wl
