# Targets, IBus and Wordloom on the GNOME test desktop, to be sourced after
# gnome_desktop.sh and session.sh by a script that has set programdir (the
# program's folder) and testsdir (the folder of the tests' helpers).
#
#   start_gtk4_editor [--form]  the GTK 4 test window (gtk_editor.py), which
#                         speaks text-input to the shell, focused; with --form
#                         two entries, user name and password. Sets
#                         TARGET_FILE (its text, written on every change).
#   expect_file FILE TEXT, expect_target TEXT  waits until FILE (the
#                         target's) holds exactly TEXT
#   ibus_watch_start      records IBus's traffic (keys and focus handed to
#                         the engine, texts it commits, text it deletes, keys
#                         it forwards) in IBUS_WATCH
#   ibus_watched_count PATTERN  how many recorded lines match PATTERN
#   ibus_watched PATTERN  the recorded traffic has a line matching PATTERN
#   gnome_wordloom_prepare [SETJSON]  a program folder of its own in
#                         GNOME_TMP, with the set SETJSON (the cases' set,
#                         wordloom_test_set, when not given), registered as
#                         the IBus engine "wordloom" as the package registers
#                         it (ibus_component.sh), so that the shell's IBus
#                         starts it when GNOME_INPUT_SOURCE=wordloom; sets
#                         PROGRAM, SETTINGS and TIMELINE. For a function
#                         gnome_setup, which gnome_start runs before the
#                         shell starts.
#   gnome_component NAME ENGINE EXEC  an IBus component of one engine, for
#                         gnome_setup too
#   gnome_wordloom_start  waits until the program IBus started runs; sets
#                         WORDLOOM_PID
#   _timeline_has LABEL   the program's timeline holds a mark LABEL
#   timeline_count LABEL  how many marks LABEL the timeline holds

source "$(dirname "${BASH_SOURCE[0]}")/ibus_component.sh"

start_gtk4_editor() {  # start_gtk4_editor [VAR=VALUE...] [--form]
  local variables=()
  while [[ "${1:-}" == *=* ]]; do
    variables+=("$1")
    shift
  done
  TARGET_FILE="$GNOME_TMP/gtk.txt"
  : >"$TARGET_FILE" && chown "$GNOME_USER:" "$TARGET_FILE"
  session_spawn GDK_BACKEND=wayland GTK_IM_MODULE=wayland "${variables[@]}" \
    "$GNOME_DIR/gtk_editor/gtk_editor.py" --gtk4 "$@" Editor "$TARGET_FILE" 2>>"$GNOME_TMP/gtk.log"
  wait_for_window Editor
}
_file_text() { cat "$1" 2>/dev/null; printf x; }  # FILE's text and an x: line ends kept
_file_holds() { local text; text=$(_file_text "$1"); [[ "${text%x}" == "$2" ]]; }
expect_file() {  # expect_file FILE TEXT: exactly, line ends too
  wait_until 20 _file_holds "$1" "$2" || {
    local text
    text=$(_file_text "$1")
    echo "expected [$2] in $(basename "$1"), it holds [${text%x}]" >&2
    return 1
  }
}
expect_target() { expect_file "$TARGET_FILE" "$1"; }  # expect_target TEXT

# IBus's bus is a D-Bus server of its own that lets a client eavesdrop.
# The recording is on once a Shift key (0xffe1), which changes no text, is
# seen going to the engine.
_ibus_sees_shift() { session_key Shift_L && ibus_watched '^ *uint32 65505$'; }
ibus_watch_start() {
  IBUS_WATCH="$GNOME_TMP/ibus-watch.txt"
  local address
  address=$(ibus_address)
  [[ -n "$address" ]] || { echo "IBus has no address" >&2; return 1; }
  session_spawn dbus-monitor --address "$address" \
    "type='method_call',member='ProcessKeyEvent'" "type='method_call',member='FocusInId'" \
    "type='signal',member='CommitText'" "type='signal',member='DeleteSurroundingText'" \
    "type='signal',member='ForwardKeyEvent'" \
    >"$IBUS_WATCH" 2>&1
  wait_until 30 _ibus_sees_shift || {
    echo "IBus's traffic cannot be watched:" >&2
    cat "$IBUS_WATCH" >&2
    return 1
  }
}
ibus_watched() { grep -q -e "$1" "$IBUS_WATCH"; }  # ibus_watched PATTERN
ibus_watched_count() { grep -c -e "$1" "$IBUS_WATCH"; }  # ibus_watched_count PATTERN

# An IBus component of one engine, in the folder where the shell's IBus
# looks first; for a function gnome_setup (see gnome_start), and the engine
# is the input source when GNOME_INPUT_SOURCE names it.
gnome_component() {  # gnome_component NAME ENGINE EXEC
  cat >"$GNOME_TMP/component/$2.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<component>
  <name>$1</name>
  <description>$2 for the tests</description>
  <exec>$3</exec>
  <version>0</version>
  <author>The Wordloom developers</author>
  <license>GPL</license>
  <textdomain>wordloom</textdomain>
  <engines>
    <engine>
      <name>$2</name>
      <longname>$2</longname>
      <description>$2 for the tests</description>
      <language>other</language>
      <license>GPL</license>
      <author>The Wordloom developers</author>
      <layout>default</layout>
      <rank>0</rank>
    </engine>
  </engines>
</component>
XML
}

gnome_wordloom_prepare() {  # gnome_wordloom_prepare [SETJSON]
  local set="${1:-$GNOME_TMP/set.json}"
  [[ -n "${1:-}" ]] || wordloom_test_set "$set"
  DESKTOP_TMP="$GNOME_TMP" wordloom_prepare "$programdir" "$testsdir" "$set" || return 1
  TIMELINE="$GNOME_TMP/timeline"
  wordloom_component_install "$PROGRAM" "$GNOME_TMP"
}

_wordloom_running() { grep -q '^wordloom: running' "$GNOME_TMP/wordloom.log" 2>/dev/null; }
# The shell chose the engine at its start, and IBus ran the component's
# command then.
gnome_wordloom_start() {
  wait_until 30 _wordloom_running || {
    echo "Wordloom did not start:" >&2
    cat "$GNOME_TMP/wordloom.log" >&2
    return 1
  }
  WORDLOOM_PID=$(pgrep -u "$GNOME_USER" -f "^$PROGRAM/wordloom --ibus" | head -n 1)
}
_timeline_has() { grep -q " $1\$" "$TIMELINE" 2>/dev/null; }
timeline_count() { grep -c " $1\$" "$TIMELINE" 2>/dev/null; }  # timeline_count LABEL
