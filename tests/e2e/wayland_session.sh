# Wordloom and the test editor on the Wayland test desktop, to be sourced
# after wayland_desktop.sh and session.sh by a script that has started the
# desktop and set programdir (the program's folder) and testsdir (the
# folder of the tests' helpers).
#
#   start_editor [VAR=VALUE...]  the test editor with the variables given,
#                         focused; sets TARGET_FILE (its text) and TARGET_APP
#   wayland_wordloom_prepare SETJSON  a program folder of its own that the
#                         session's user owns, with the set SETJSON (the
#                         shipped one when empty); sets PROGRAM, SETTINGS and
#                         TIMELINE
#   wayland_wordloom_start  starts it in the tray and waits until it runs;
#                         the target has the focus again afterwards. Sets
#                         WORDLOOM_PID.
#   _timeline_has LABEL   the program's timeline holds a mark LABEL

# The test editor, a Qt program with an input method of its own (compose)
# rather than text-input: what Wordloom sends can only come as keys and a
# paste. It writes its text to TARGET_FILE on every change.
start_editor() {  # start_editor [VAR=VALUE...]
  TARGET_FILE="$WAYLAND_TMP/edited.txt"
  TARGET_APP=wltesteditor
  session_spawn QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@" "$testsdir/wltesteditor" \
    Editor "$TARGET_FILE" 2>>"$WAYLAND_TMP/editor.log"
  wait_for_app wltesteditor
}

wayland_wordloom_prepare() {  # wayland_wordloom_prepare SETJSON
  DESKTOP_TMP="$WAYLAND_TMP" wordloom_prepare "$programdir" "$testsdir" "$1"
  chown -R "$WAYLAND_USER:" "$PROGRAM"
  TIMELINE="$WAYLAND_TMP/timeline"
}
_wordloom_running() { grep -q '^wordloom: running' "$WAYLAND_TMP/wordloom.log"; }
# Without a tray on this desktop the window comes up minimized, which sway
# shows and focuses.
wayland_wordloom_start() {
  session_spawn WL_TIMELINE="$TIMELINE" "$PROGRAM/wordloom" a 2>"$WAYLAND_TMP/wordloom.log"
  WORDLOOM_PID=$SESSION_PID
  wait_until 30 _wordloom_running || {
    echo "Wordloom did not start:" >&2
    cat "$WAYLAND_TMP/wordloom.log" >&2
    return 1
  }
  wait_for_window_of org.wordloom.Wordloom && focus_app "$TARGET_APP"
}
_timeline_has() { grep -q " $1\$" "$TIMELINE" 2>/dev/null; }
