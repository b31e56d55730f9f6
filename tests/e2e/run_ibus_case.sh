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

# The desktop with Wordloom's component, Wordloom running and its engine
# in use, and a GTK window of VERSION (3 or 4) with the focus.
wordloom_desktop() {  # wordloom_desktop VERSION [--form]
  ibus_desktop_start && ibus_wordloom_prepare "$SET_JSON" && ibus_daemon_start || return 1
  start_gtk_editor "$@" && ibus_wordloom_start
}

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
