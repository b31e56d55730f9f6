#pragma once
// Counts every operator new of the process. Linking allocation_counter.cpp
// replaces the global operator new and delete.

namespace wl::test {

long allocationcount();

}  // namespace wl::test
