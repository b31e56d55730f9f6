# GTK targets and Wordloom on the IBus test desktop, to be sourced after
# ibus_desktop.sh and session.sh by a script that has set programdir (the
# program's folder) and testsdir (the folder of the tests' helpers).
#
#   start_gtk_editor 3|4 [--form]  the GTK 3 or GTK 4 test window
#                         (gtk_editor.py) with IBus as its input method,
#                         focused; sets TARGET_FILE (its text, written on
#                         every change) and TARGET_WINDOW (its X window)
#   expect_target TEXT    waits until the target holds TEXT
#   ibus_wordloom_prepare SETJSON  a program folder of its own that the
#                         session's user owns, with the set SETJSON (the
#                         shipped one when empty), and its component file in
#                         "$IBUS_TMP/component"; sets PROGRAM, SETTINGS and
#                         TIMELINE. Between ibus_desktop_start and
#                         ibus_daemon_start.
#   ibus_wordloom_start   makes its engine the one in use, which starts it
#                         (as IBus runs it: with --ibus), and waits until it
#                         runs; the target has the focus again afterwards.
#                         Sets WORDLOOM_PID.
#   _timeline_has LABEL   the program's timeline holds a mark LABEL
#   wordloom_component_xml (ibus_component.sh)

source "$(dirname "${BASH_SOURCE[0]}")/ibus_component.sh"

GTK_EDITORS=0
_gtk_window() { session_run xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
_gtk_window_shown() { [[ -n "$(_gtk_window "$1")" ]]; }
start_gtk_editor() {  # start_gtk_editor 3|4 [--form]
  local version="$1" title
  shift
  GTK_EDITORS=$((GTK_EDITORS + 1))
  title="Editor $GTK_EDITORS"
  TARGET_FILE="$IBUS_TMP/gtk$GTK_EDITORS.txt"
  : >"$TARGET_FILE" && chown "$IBUS_USER:" "$TARGET_FILE"
  local options=("$@") mode=()
  # IBus 1.5.27's GTK 4 module jumbles the order of keys typed quickly in
  # its default mode and loses Shifted keys in the asynchronous one: it
  # waits for each key's answer here. GTK 4 has an accessibility bus of its
  # own unless told otherwise.
  [[ "$version" == 4 ]] && options+=(--gtk4) && mode=(IBUS_ENABLE_SYNC_MODE=1 GTK_A11Y=none)
  session_spawn GDK_BACKEND=x11 GTK_IM_MODULE=ibus "${mode[@]}" "$here/gtk_editor/gtk_editor.py" \
    "${options[@]}" "$title" "$TARGET_FILE" 2>>"$IBUS_TMP/gtk.log"
  wait_until 30 _gtk_window_shown "$title" || {
    echo "no window \"$title\" (GTK $version):" >&2
    tail -n 20 "$IBUS_TMP/gtk.log" >&2
    return 1
  }
  TARGET_WINDOW=$(_gtk_window "$title")
  focus_window "$TARGET_WINDOW"
}
_file_text() { cat "$1" 2>/dev/null; printf .; }  # with its last line breaks, and a dot
_file_holds() { local text; text=$(_file_text "$1"); [[ "${text%.}" == "$2" ]]; }
expect_target() {  # expect_target TEXT
  wait_until 20 _file_holds "$TARGET_FILE" "$1" || {
    echo "expected [$1], the target holds [$(cat "$TARGET_FILE" 2>/dev/null)]" >&2
    return 1
  }
}

ibus_wordloom_prepare() {  # ibus_wordloom_prepare SETJSON
  DESKTOP_TMP="$IBUS_TMP" wordloom_prepare "$programdir" "$testsdir" "$1" || return 1
  TIMELINE="$IBUS_TMP/timeline"
  wordloom_component_install "$PROGRAM" "$IBUS_TMP"
  chown -R "$IBUS_USER:" "$PROGRAM" "$IBUS_TMP/component"
}
_wordloom_running() { grep -q '^wordloom: running' "$IBUS_TMP/wordloom.log" 2>/dev/null; }
# Choosing the engine starts the program (IBus runs its component's command).
ibus_wordloom_start() {
  ibus_engine wordloom && wait_until 30 _wordloom_running || {
    echo "Wordloom did not start:" >&2
    cat "$IBUS_TMP/wordloom.log" >&2
    return 1
  }
  WORDLOOM_PID=$(pgrep -u "$IBUS_USER" -f "^$PROGRAM/wordloom --ibus" | head -n 1)
  [[ -z "${TARGET_WINDOW:-}" ]] || focus_window "$TARGET_WINDOW"
}
_timeline_has() { grep -q " $1\$" "$TIMELINE" 2>/dev/null; }
