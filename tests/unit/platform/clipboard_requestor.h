#pragma once
// Another program that pastes: a window of a connection of its own fetches
// the clipboard's text. Kept apart from the tests, whose names Xlib's macros
// would spoil.

namespace wl::test {

// Fetches the clipboard's text as UTF8_STRING; the window that asked, 0 when
// no display could be opened.
unsigned long fetchclipboardasnewclient();

}  // namespace wl::test
