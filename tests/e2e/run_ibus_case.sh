#!/usr/bin/env bash
# run_ibus_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on an IBus
# test desktop of its own (ibus_desktop.sh). The user types with xdotool;
# the targets are GTK 3 and GTK 4 windows (gtk_editor.py) with IBus as their
# input method.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/ibus_desktop.sh"
source "$here/session.sh"
source "$here/ibus_session.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; ibus_stop; exit $status' EXIT

SET_JSON="${TMPDIR:-/tmp}/wordloom-ibus-set.$$.json"
wordloom_test_set "$SET_JSON"
# On X11 a Login's password goes as typed keys (IBus keeps password fields
# from every engine): one the keyboard map holds.
sed -i 's/пароль1/Pass-1/' "$SET_JSON"

# The desktop with Wordloom's component, Wordloom running and its engine
# in use, and a GTK window of VERSION (3 or 4) with the focus.
wordloom_desktop() {  # wordloom_desktop VERSION [--form]
  ibus_desktop_start && ibus_wordloom_prepare "$SET_JSON" && ibus_daemon_start || return 1
  start_gtk_editor "$@" && ibus_wordloom_start
}

# ROUNDS times a trigger, Shift, three letters and a space in one xdotool call;
# sets TYPED_AHEAD to what the target then holds.
type_ahead() {  # type_ahead ROUNDS
  local keys=()
  TYPED_AHEAD=""
  for _ in $(seq "$1"); do
    keys+=(s i g shift a b c space)
    TYPED_AHEAD+="Kind regardsabc "
  done
  session_key "${keys[@]}"
}
_said() { grep -q "^wordloom: $1\$" "$IBUS_TMP/wordloom.log" 2>/dev/null; }
# The engine's side has seen COUNT key presses.
_engine_saw_keys() { (($(grep -c ' key to engine$' "$TIMELINE" 2>/dev/null) >= $1)); }

case "$name" in
  desktop_types_through_ibus)
    # With the stock US engine every key goes through IBus and comes back
    # unhandled: the text reaches a GTK 3 and a GTK 4 window exactly. Each
    # window's input context has the IBus focus before the typing starts.
    ibus_start && ibus_engine xkb:us::eng || exit 1
    for version in 3 4; do
      start_gtk_editor "$version" || exit 1
      session_type "Hello World ÄÖü ж" && session_key Return || exit 1
      expect_target "Hello World ÄÖü ж"$'\n' || { echo "in the GTK $version window" >&2; exit 1; }
    done
    ;;
  typed_ahead_keys_follow_gtk3 | typed_ahead_keys_follow_gtk4)
    # Keys typed during an expansion wait and follow its text, in order.
    wordloom_desktop "${name: -1}" || exit 1
    type_ahead 20 || exit 1
    expect_target "$TYPED_AHEAD"
    ;;
  login_fills_form)
    # The user name, Tab, the password: each in its field. IBus keeps the
    # password field from every engine: the password comes as X11's typed
    # keys (which type what the keyboard map holds, within IBus's round trip).
    wordloom_desktop 3 --form || exit 1
    session_type "acct" && session_key shift || exit 1
    expect_target "jörg"$'\t'"Pass-1"
    ;;
  restricted_program_does_not_expand)
    # The field's input context names its program: listed, it never expands.
    # (IBus names the program to an engine from the first field that takes
    # the focus after the engine is there.)
    ibus_desktop_start && ibus_wordloom_prepare "$SET_JSON" || exit 1
    wordloom_restrict "$IBUS_USER" gtktesteditor && ibus_daemon_start || exit 1
    ibus_wordloom_start && start_gtk_editor 3 || exit 1
    session_type "sig" && session_key shift || exit 1
    wait_until 20 _engine_saw_keys 4 || { echo "the engine saw no Shift" >&2; exit 1; }
    session_type " x" && expect_target "sig x"
    ;;
  another_source_is_named)
    # While IBus uses another engine, Wordloom says which step is missing.
    ibus_desktop_start && ibus_wordloom_prepare "$SET_JSON" && ibus_daemon_start || exit 1
    ibus_engine xkb:us::eng && start_gtk_editor 3 || exit 1
    session_spawn "$PROGRAM/start" a --backend ibus
    wait_until 30 _said "the input source is to be chosen" || {
      echo "no question for the input source:" >&2
      cat "$IBUS_TMP/wordloom.log" >&2
      exit 1
    }
    wait_until 20 _gtk_window_shown Wordloom || { echo "no box" >&2; exit 1; }
    focus_window "$TARGET_WINDOW" && session_type "sig" && session_key shift || exit 1
    session_type " x" && expect_target "sig x"
    ;;
  killed_wordloom_typing_goes_on)
    # Without Wordloom, IBus lets the program type by itself at once.
    wordloom_desktop 3 || exit 1
    session_type "a sig" && session_key shift && expect_target "a Kind regards" || exit 1
    kill -9 "$WORDLOOM_PID" || exit 1
    session_type " xyz" && expect_target "a Kind regards xyz"
    ;;
  expands_in_gtk3 | expands_in_gtk4)
    # Non-Latin text in two lines replaces the trigger exactly.
    wordloom_desktop "${name: -1}" || exit 1
    session_type "a mlt" && session_key shift || exit 1
    expect_target "a Grüße aus Köln"$'\n'"— ∑ 日本語" || exit 1
    session_type " ok" && expect_target "a Grüße aus Köln"$'\n'"— ∑ 日本語 ok"
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
