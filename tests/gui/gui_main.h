#pragma once
#include "app/application.h"

namespace wl::test {
// The exception log of the tests' application object.
ExceptionLog& applicationlog();
}  // namespace wl::test
