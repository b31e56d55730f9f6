#!/usr/bin/python3
"""The windows on the GNOME test desktop, one a line:
"FOCUS<TAB>APPID<TAB>WMCLASS<TAB>TITLE", FOCUS being "*" for the window that
has the focus and "-" for the others.

    gnome_windows.py

The shell answers org.gnome.Shell.Introspect's GetWindows only to the
desktop portal's backend (or in its unsafe mode); on the test desktop's own
session bus nothing else holds that name, so this tool takes it for the
call, and gives it back."""

import sys

from gi.repository import Gio, GLib

PORTAL_NAME = "org.freedesktop.impl.portal.desktop.gtk"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (owned,) = bus.call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", GLib.Variant("(su)", (PORTAL_NAME, 4)),  # DO_NOT_QUEUE
        GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()
    if owned not in (1, 4):  # primary owner, or already the owner
        print(f"gnome_windows: {PORTAL_NAME} has another owner", file=sys.stderr)
        return 1
    try:
        (windows,) = bus.call_sync(
            "org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect",
            "org.gnome.Shell.Introspect", "GetWindows", None,
            GLib.VariantType("(a{ta{sv}})"), Gio.DBusCallFlags.NONE, 5000, None).unpack()
    except GLib.Error as error:
        print(f"gnome_windows: {error.message}", file=sys.stderr)
        return 1
    for _, window in sorted(windows.items()):
        print("\t".join(["*" if window.get("has-focus") else "-", window.get("app-id", ""),
                         window.get("wm-class", ""), window.get("title", "")]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
