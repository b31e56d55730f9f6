#pragma once
// What happens when the X server goes away under the process. Xlib would end
// the process from whichever thread noticed first, inside Xlib; instead every
// Xlib connection of the process (the hook libraries' and the clipboard's
// included) calls `lost` on the thread that noticed. `lost` must not return.

namespace wl {

using XConnectionLostHandler = void (*)();

// Install once the toolkit's own display connection exists: it sets a
// handler of its own, which this one replaces.
void onxconnectionlost(XConnectionLostHandler lost);

// A connection found gone without Xlib's notice (its socket hung up): the
// installed handler runs as if Xlib had noticed, and does not return.
// Without a handler this returns at once; the caller then leaves Xlib alone.
void reportxconnectionlost();

}  // namespace wl
