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
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
