#!/usr/bin/python3
"""A GTK 3 window for the end-to-end tests: a text view that writes its whole
text to FILE on every change, and, with --form, two entries (user name and
password) whose texts go to FILE as "NAME<TAB>PASSWORD". The window's title
is TITLE; its app id is gtktesteditor."""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    form = "--form" in sys.argv
    title, path = [arg for arg in sys.argv[1:] if arg != "--form"][:2]
    GLib.set_prgname("gtktesteditor")
    window = Gtk.Window(title=title)
    window.set_default_size(480, 240)
    window.connect("destroy", Gtk.main_quit)
    if form:
        box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6)
        name, password = Gtk.Entry(), Gtk.Entry()
        password.set_visibility(False)

        def changed(_entry):
            write(path, name.get_text() + "\t" + password.get_text())

        for entry in (name, password):
            entry.connect("changed", changed)
            box.pack_start(entry, False, False, 0)
        window.add(box)
        name.grab_focus()
    else:
        view = Gtk.TextView()
        buffer = view.get_buffer()
        buffer.connect(
            "changed",
            lambda b: write(path, b.get_text(b.get_start_iter(), b.get_end_iter(), True)),
        )
        window.add(view)
        view.grab_focus()
    write(path, "\t" if form else "")
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
