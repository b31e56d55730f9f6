#!/usr/bin/python3
"""The user's typing on the GNOME test desktop, through a remote desktop
session of the shell's compositor (org.gnome.Mutter.RemoteDesktop): each key
pressed and released by its key symbol. The arguments follow wtype's:

    gnome_keys.py [TEXT | -k KEY | -P KEY | -p KEY | -s MS | -H MS | -u | -T]...
    gnome_keys.py --serve FIFO

TEXT       each character pressed and released (a line break as Return, a
           tab as Tab); a Latin-1 character's key symbol is its code point,
           any other's the code point plus 0x1000000
-k KEY     the key KEY (an xkbcommon name: Return, BackSpace, Shift_L)
           pressed and released
-P KEY     KEY pressed, -p KEY released
-s MS      a pause of MS milliseconds before each key from here on
-H MS      each key of TEXT and -k held down MS milliseconds from here on
-u         from here on a character outside ASCII goes as IBus's Unicode
           entry: Ctrl+Shift+U, its code point in hex, space
-T         from here on each key press's time (the wall clock in
           microseconds, as Wordloom's timeline has it) goes to standard
           error just before the press is sent: "gnome_keys: KEYSYM pressed
           at US"

The compositor types a key symbol with a key of its keymap that gives it at
the first or second level; one the keymap lacks (with the us keymap: Ä, ж,
日) it drops, with "No keycode found for keyval" in its log. -u types such
characters as the user does with IBus's engines, which then commit them.

A keyboard device new to the compositor loses its first key press (the
shell's input method is focused anew as the device appears), and a device
that goes away takes the input method's focus out and in again (IBus resets
its engine). So each call of the first form begins with a throwaway
Hyper_L; the tests keep one device for the whole session instead: with
--serve, this tool creates the session once, throws Hyper_L away, and then
runs the argument lists written to FIFO, one a line (arguments separated by
the unit separator 0x1f, the first one a request number), appending each request number to
FIFO.done once its keys are sent."""

import ctypes
import os
import sys
import time

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION_INTERFACE = "org.gnome.Mutter.RemoteDesktop.Session"
THROWAWAY = 0xFFED  # Hyper_L: bound to nothing
_xkb = ctypes.CDLL("libxkbcommon.so.0")
_xkb.xkb_keysym_from_name.restype = ctypes.c_uint32
_xkb.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
SPECIAL = {"\n": 0xFF0D, "\t": 0xFF09}


def char_keysym(char):
    """The key symbol of a character."""
    if char in SPECIAL:
        return SPECIAL[char]
    point = ord(char)
    if 0x20 <= point <= 0x7E or 0xA0 <= point <= 0xFF:
        return point
    return 0x1000000 + point


def name_keysym(name):
    keysym = _xkb.xkb_keysym_from_name(name.encode(), 0)
    if keysym == 0:
        keysym = _xkb.xkb_keysym_from_name(name.encode(), 1)  # case-insensitive
    if keysym == 0:
        raise ValueError(f"no such key: {name}")
    return keysym


def parse(arguments):
    """The steps: ("sleep", ms), ("stamp", keysym) or (keysym, pressed)."""
    steps = []
    timing = {"-s": 0, "-H": 0}  # the pause before a key, the time it is held
    unicode_entry = False
    stamped = False

    def key(keysym, press=True, release=True):
        if timing["-s"]:
            steps.append(("sleep", timing["-s"]))
        if press and stamped:
            steps.append(("stamp", keysym))
        if press:
            steps.append((keysym, True))
        if press and release and timing["-H"]:
            steps.append(("sleep", timing["-H"]))
        if release:
            steps.append((keysym, False))

    def char(c):
        if not unicode_entry or ord(c) < 0x80:
            key(char_keysym(c))
            return
        key(0xFFE3, release=False)  # Control_L
        key(0xFFE1, release=False)  # Shift_L
        key(ord("u"))
        key(0xFFE1, press=False)
        key(0xFFE3, press=False)
        for digit in f"{ord(c):x}":
            key(ord(digit))
        key(ord(" "))

    i = 0
    while i < len(arguments):
        arg = arguments[i]
        i += 1
        if arg == "--":
            for c in " ".join(arguments[i:]):
                char(c)
            break
        if arg == "-u":
            unicode_entry = True
            continue
        if arg == "-T":
            stamped = True
            continue
        if arg in ("-k", "-P", "-p", "-s", "-H"):
            if i >= len(arguments):
                raise ValueError(f"{arg} needs a value")
            value = arguments[i]
            i += 1
            if arg in timing:
                if not value.isdigit():
                    raise ValueError(f"{arg} takes milliseconds, not {value}")
                timing[arg] = int(value)
            else:
                key(name_keysym(value), arg != "-p", arg != "-P")
            continue
        if arg.startswith("-") and len(arg) > 1:
            raise ValueError(f"unknown option {arg}")
        for c in arg:
            char(c)
    return steps


class Keyboard:
    """A remote desktop session of the compositor: a keyboard device."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (self.path,) = self.call("/org/gnome/Mutter/RemoteDesktop", BUS_NAME,
                                 "CreateSession", None, "(o)").unpack()
        self.call(self.path, SESSION_INTERFACE, "Start")
        self.send([(THROWAWAY, True), (THROWAWAY, False)])

    def call(self, path, interface, method, parameters=None, reply=None):
        return self.bus.call_sync(BUS_NAME, path, interface, method, parameters,
                                  GLib.VariantType(reply) if reply else None,
                                  Gio.DBusCallFlags.NONE, 10000, None)

    def send(self, steps):
        for keysym, pressed in steps:
            if keysym == "sleep":
                time.sleep(pressed / 1000)
            elif keysym == "stamp":
                print(f"gnome_keys: {pressed:#x} pressed at {time.time_ns() // 1000}",
                      file=sys.stderr, flush=True)
            else:
                self.call(self.path, SESSION_INTERFACE, "NotifyKeyboardKeysym",
                          GLib.Variant("(ub)", (keysym, pressed)))

    def stop(self):
        self.call(self.path, SESSION_INTERFACE, "Stop")


def serve(fifo):
    """Runs the requests written to FIFO until the session ends."""
    keyboard = Keyboard()
    with open(fifo + ".ready", "w", encoding="utf-8"):
        pass
    while True:
        # Opening for reading waits for a writer; end of file is the
        # writer's close, after which the next one is awaited.
        with open(fifo, encoding="utf-8") as requests:
            for line in requests:
                number, *arguments = line.rstrip("\n").split("\x1f")
                try:
                    keyboard.send(parse(arguments))
                    result = number
                except (ValueError, GLib.Error) as error:
                    print(f"gnome_keys: {error}", file=sys.stderr)
                    result = f"{number} failed"
                with open(fifo + ".done", "a", encoding="utf-8") as done:
                    done.write(result + "\n")


def main():
    if sys.argv[1:2] == ["--serve"] and len(sys.argv) == 3:
        if not os.path.exists(sys.argv[2]):
            os.mkfifo(sys.argv[2], 0o600)
        serve(sys.argv[2])
        return 0
    try:
        steps = parse(sys.argv[1:])
    except ValueError as error:
        print(f"gnome_keys: {error}", file=sys.stderr)
        return 2
    keyboard = Keyboard()
    try:
        keyboard.send(steps)
    except GLib.Error as error:
        print(f"gnome_keys: {error.message}", file=sys.stderr)
        return 1
    finally:
        keyboard.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
