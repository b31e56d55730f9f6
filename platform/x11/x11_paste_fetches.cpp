#include "platform/x11/x11_paste_fetches.h"

// Last: its macros min and max clash with the standard headers.
#include <X11/Xlibint.h>

namespace wl {
namespace {

// The bits of a resource id that name its client.
std::uint64_t clientbits(const XConnection& connection) {
  return connection.connected() ? ~static_cast<std::uint64_t>(connection.display()->resource_mask)
                                : 0;
}

}  // namespace

X11PasteFetches::X11PasteFetches(Clipboard& clipboard, const XConnection& connection)
    : ObservedPasteFetches(
          clipboard, [bits = clientbits(connection)](std::uint64_t requestor, WindowHandle window) {
            return (requestor & bits) == (static_cast<std::uint64_t>(window) & bits);
          }) {}

}  // namespace wl
