#pragma once
// What the actions list and the menus show of an action.

#include <string>

#include "library/node.h"

namespace wl {

// The "content" column: a program joined to its parameters, a Login's user
// name with eleven asterisks for the password, the first CR LF removed.
std::string contenttext(const mynode& record);

}  // namespace wl
