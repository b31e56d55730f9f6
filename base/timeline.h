#pragma once
// Marks on a timeline of the program's steps, for the measuring scripts.
// With WL_TIMELINE=FILE in the environment each mark appends one line,
// "MICROSECONDS LABEL" (wall-clock time, as the test editor writes its
// changes), to FILE; without it a mark costs one test of a flag. Safe from
// every thread: a line is one write to a file opened for appending.

namespace wl {

void timelinemark(const char* label);

}  // namespace wl
