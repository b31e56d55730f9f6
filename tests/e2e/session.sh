# Wordloom on the test desktop, to be sourced after desktop.sh.
#
#   wordloom_prepare PROGRAMDIR TESTSDIR [SETJSON]
#                         a program folder of its own in DESKTOP_TMP (the
#                         settings folder sits beside the executable), with
#                         the set SETJSON as its default set (else the
#                         shipped one); sets PROGRAM and SETTINGS
#   wordloom_start        starts it and waits until both hooks run
#   start_editor TITLE [OPTION...]  the tests' editor (--form, --paste-delay MS);
#                         sets EDITOR_WIN, EDITOR_FILE
#   editor_text FILE      the text the editor holds
#   expect_text FILE TEXT waits until the editor holds TEXT

TESTS_DIR=""

wordloom_prepare() {
  local programdir="$1"
  TESTS_DIR="$2"
  PROGRAM="$DESKTOP_TMP/program"
  SETTINGS="$PROGRAM/Settings"
  mkdir -p "$PROGRAM"
  cp "$programdir/wordloom" "$programdir/wlk.dat" "$programdir/wlm.dat" "$PROGRAM/"
  if [[ -n "${3:-}" ]]; then
    "$programdir/wlset" build "$3" "$PROGRAM/default_set.wls" >/dev/null
  else
    cp "$programdir/default_set.wls" "$PROGRAM/"
  fi
}

_wordloom_running() { grep -q '^wordloom: running' "$DESKTOP_TMP/wordloom.log"; }

wordloom_start() {
  "$PROGRAM/wordloom" 2>"$DESKTOP_TMP/wordloom.log" &
  WORDLOOM_PID=$!
  DESKTOP_PIDS+=("$WORDLOOM_PID")
  wait_until 30 _wordloom_running || {
    echo "Wordloom did not start:" >&2
    cat "$DESKTOP_TMP/wordloom.log" >&2
    return 1
  }
}

start_editor() {  # start_editor TITLE [OPTION...]
  EDITOR_FILE="$DESKTOP_TMP/$1.txt"
  desktop_spawn "$TESTS_DIR/wltesteditor" "$1" "$EDITOR_FILE" "${@:2}"
  EDITOR_WIN=$(wait_for_window "$1") || return 1
  activate_window "$EDITOR_WIN"
}

editor_text() { cat "$1" 2>/dev/null; }

_holds() { [[ "$(editor_text "$1")" == "$2" ]]; }

expect_text() {  # expect_text FILE TEXT
  if ! wait_until 20 _holds "$1" "$2"; then
    echo "expected [$2], the editor holds [$(editor_text "$1")]" >&2
    return 1
  fi
}
