#!/usr/bin/python3
"""A GTK window for the end-to-end tests: a text view that writes its whole
text to FILE on every change, and, with --form, two entries (user name and
password) whose texts go to FILE as "NAME<TAB>PASSWORD". The window's title
is TITLE; its app id is gtktesteditor. GTK 3 unless --gtk4 is given. With
--stamps each change's time (the wall clock in microseconds) also goes to
FILE.times, a line each, once the text is written.

    gtk_editor.py [--gtk4] [--form] [--stamps] TITLE FILE"""

import sys
import time

import gi

GTK4 = "--gtk4" in sys.argv
gi.require_version("Gtk", "4.0" if GTK4 else "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


STAMPS = "--stamps" in sys.argv


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    if STAMPS:
        with open(path + ".times", "a", encoding="utf-8") as times:
            times.write(f"{time.time_ns() // 1000}\n")


def fill(window, child):
    if GTK4:
        window.set_child(child)
    else:
        window.add(child)


def form(window, path):
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6)
    name, password = Gtk.Entry(), Gtk.Entry()
    password.set_visibility(False)

    def changed(_entry):
        write(path, name.get_text() + "\t" + password.get_text())

    for entry in (name, password):
        entry.connect("changed", changed)
        if GTK4:
            box.append(entry)
        else:
            box.pack_start(entry, False, False, 0)
    fill(window, box)
    return name


def textview(window, path):
    view = Gtk.TextView()
    buffer = view.get_buffer()
    buffer.connect(
        "changed",
        lambda b: write(path, b.get_text(b.get_start_iter(), b.get_end_iter(), True)),
    )
    fill(window, view)
    return view


def main():
    withform = "--form" in sys.argv
    title, path = [arg for arg in sys.argv[1:] if not arg.startswith("--")][:2]
    GLib.set_prgname("gtktesteditor")
    if GTK4:
        Gtk.init()
    loop = GLib.MainLoop()
    window = Gtk.Window(title=title)
    window.set_default_size(480, 240)
    if GTK4:
        window.connect("close-request", lambda _w: loop.quit() or False)
    else:
        window.connect("destroy", lambda _w: loop.quit())
    focused = form(window, path) if withform else textview(window, path)
    write(path, "\t" if withform else "")
    if GTK4:
        window.present()
    else:
        window.show_all()
    focused.grab_focus()
    loop.run()


if __name__ == "__main__":
    main()
