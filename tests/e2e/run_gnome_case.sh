#!/usr/bin/env bash
# run_gnome_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on a GNOME
# test desktop of its own (gnome_desktop.sh): a headless GNOME Shell whose
# input method is IBus. The user types through the shell's remote desktop
# interface; the target is the GTK 4 test window, which speaks text-input.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/gnome_desktop.sh"
source "$here/session.sh"
source "$here/gnome_session.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; gnome_stop; exit $status' EXIT

case "$name" in
  desktop_types_through_ibus)
    # The shell hands each key to IBus's engine for the input source, and
    # the window gets the text IBus commits: the characters beyond the
    # keymap come through the engine's Unicode entry (Ctrl+Shift+U, hex).
    GNOME_INPUT_SOURCE=xkb:us::eng gnome_start || exit 1
    [[ "$(ibus_engine)" == "xkb:us::eng" ]] || { echo "IBus's engine is [$(ibus_engine)]" >&2; exit 1; }
    start_gtk4_editor && ibus_watch_start || exit 1
    session_type "Hello World " && session_keys -H 40 -s 10 -u "ÄÖü ж" -k Return || exit 1
    expect_target "Hello World ÄÖü ж
" || exit 1
    # "W" (0x57) went to the engine, and the engine committed "ж".
    wait_until 20 ibus_watched '^ *uint32 87$' || { echo "no key reached IBus" >&2; exit 1; }
    wait_until 20 ibus_watched 'string "ж"' || { echo "IBus committed no ж" >&2; exit 1; }
    ;;
  component_engine_is_the_input_source)
    # A component in the test's folder, named as the input source, is what
    # the shell's IBus runs: its engine's commits reach the window, and the
    # keys it lets through too.
    gnome_setup() {
      gnome_component org.freedesktop.IBus.Probe probe "$here/gnome_probe_engine.py --ibus"
    }
    GNOME_INPUT_SOURCE=probe gnome_start || exit 1
    [[ "$(ibus_engine)" == "probe" ]] || { echo "IBus's engine is [$(ibus_engine)]" >&2; exit 1; }
    start_gtk4_editor || exit 1
    session_type "aqb" && session_key Return || exit 1
    expect_target "a[q]b
"
    ;;
  overview_search_takes_typing)
    # Typing in the overview goes to its search, not to the window below:
    # with text in the search, Escape only clears it and the overview stays
    # (a "q" then is searched for too); a second Escape leaves it, and the
    # window holds only what was typed into it.
    gnome_start && start_gtk4_editor || exit 1
    session_type "ab" && expect_target "ab" || exit 1
    gnome_show_overview || exit 1
    session_type "xyz" && session_key Escape && session_type "q" && session_key Escape Escape || exit 1
    wait_until 20 _overview_hidden || { echo "the overview stayed" >&2; exit 1; }
    wait_for_window Editor && session_type "c" || exit 1
    expect_target "abc"
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
