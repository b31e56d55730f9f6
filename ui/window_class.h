#pragma once
// Each window of the program names its class for the exception log.

namespace wl {

inline constexpr const char* kClassNameProperty = "wlclassname";

}  // namespace wl
