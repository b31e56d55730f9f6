#!/usr/bin/python3
"""An IBus engine for the GNOME test desktop's own check, that a component
in the test's folder runs as the input source: it commits "[q]" for the q
key and lets every other key through.

    gnome_probe_engine.py --ibus    (as IBus starts it: the engine "probe" of
                                     the component org.freedesktop.IBus.Probe)"""

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402


class ProbeEngine(IBus.Engine):
    __gtype_name__ = "ProbeEngine"

    def do_process_key_event(self, keyval, keycode, state):
        if keyval != ord("q"):
            return False
        if not state & IBus.ModifierType.RELEASE_MASK:
            self.commit_text(IBus.Text.new_from_string("[q]"))
        return True


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        raise SystemExit("gnome_probe_engine: IBus does not run")
    factory = IBus.Factory.new(bus.get_connection())
    factory.add_engine("probe", GObject.type_from_name("ProbeEngine"))
    bus.request_name("org.freedesktop.IBus.Probe", 0)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
